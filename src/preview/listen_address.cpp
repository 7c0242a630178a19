/*
 * Resolves the address to listen on, forms the URL host from it and checks Host headers against
 * it. ResolveListenAddress does the one system lookup; the other functions work from the
 * ListenAddress it returns. IsOwnHost splits the header, checks the port, then compares the name
 * as text and finally as an address literal, without looking any name up.
 */
#include "preview/listen_address.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cctype>
#include <charconv>

namespace asio = boost::asio;

namespace {

bool IsLoopback(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).is_loopback();
  }
  return address.is_loopback();
}

std::optional<asio::ip::address> AddressLiteral(std::string_view text) {
  boost::system::error_code error;
  // With an error code, text that is no address gives an error instead of an exception.
  const asio::ip::address address = asio::ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  return address;
}

bool SameName(std::string_view a, std::string_view b) {
  // Passing both ends makes names of different length unequal. The casts matter because
  // std::tolower is undefined for negative values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The name and the port of a Host header ("[::1]:8080" gives "::1" and "8080"); none when it is
// not of that form.
std::optional<std::pair<std::string_view, std::string_view>> HostParts(std::string_view host) {
  std::string_view name = host;
  std::string_view port;
  if (host.starts_with('[')) {
    const std::size_t end = host.find(']');
    if (end == std::string_view::npos) return std::nullopt;
    name = host.substr(1, end - 1);
    // Only an IPv6 address goes in brackets.
    if (name.find(':') == std::string_view::npos) return std::nullopt;
    const std::string_view rest = host.substr(end + 1);
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
  } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    // An IPv6 address without brackets is split at its first colon and fails later: "::1" leaves
    // an empty name, "fe80::1" the port ":1".
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
  }
  return std::pair{name, port};
}

bool IsPort(std::string_view text, int port) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "80x" is no port.
  return error == std::errc() && end == text.data() + text.size() && value == port;
}

}  // namespace

std::optional<ListenAddress> ResolveListenAddress(const std::string& given) {
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  boost::system::error_code error;
  const auto results = resolver.resolve(given, "", asio::ip::tcp::resolver::passive, error);
  if (error || results.empty()) return std::nullopt;
  // When a name has several addresses, the first one the system returns is used.
  const asio::ip::address address = results.begin()->endpoint().address();
  return ListenAddress{.Given = given,
                       .Numeric = address.to_string(),
                       .Loopback = IsLoopback(address),
                       .Every = address.is_unspecified()};
}

std::string UrlHostOf(const ListenAddress& address) {
  // The unspecified address is for listening, not a destination to open, so each family gets its
  // own loopback address.
  if (address.Numeric == "0.0.0.0") return "127.0.0.1";
  if (address.Numeric == "::") return "[::1]";
  // The brackets keep the address's colons apart from the one before a port.
  if (address.Numeric.find(':') != std::string::npos) return "[" + address.Numeric + "]";
  return address.Numeric;
}

bool IsOwnHost(std::string_view host, const ListenAddress& address, int port) {
  const auto parts = HostParts(host);
  if (!parts || parts->first.empty()) return false;
  const auto [name, hostPort] = *parts;
  // A missing port passes, as in "localhost".
  if (!hostPort.empty() && !IsPort(hostPort, port)) return false;
  if (SameName(name, "localhost") || SameName(name, address.Given)) return true;
  const std::optional<asio::ip::address> literal = AddressLiteral(name);
  if (!literal) return false;
  // Literals are compared once parsed, so "0:0:0:0:0:0:0:1" matches ::1 as well.
  return address.Every || *literal == asio::ip::make_address("127.0.0.1") ||
         *literal == asio::ip::make_address("::1") || literal->to_string() == address.Numeric;
}
