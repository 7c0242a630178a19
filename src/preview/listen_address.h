#pragma once

#include <optional>
#include <string>
#include <string_view>

// The address the preview listens on, read as the system reads the one `--bind` names: a name
// is looked up, "0" is 0.0.0.0 and "0x7f000001" is 127.0.0.1.
struct ListenAddress {
  std::string Given;      // as `--bind` names it
  std::string Numeric;    // "127.0.0.1", "::1", "0.0.0.0", "::ffff:127.0.0.1"
  bool Loopback = false;  // reached from this machine only
  bool Every = false;     // every address of the machine (0.0.0.0 or ::)
};

// None when `given` names no address.
std::optional<ListenAddress> ResolveListenAddress(const std::string& given);

// The host part of the URL the browser opens: the loopback address for a server on every
// address, brackets around an IPv6 address.
std::string UrlHostOf(const ListenAddress& address);

// Whether a request's Host header names this server as only this machine's own names do, so that
// a page whose name was rebound to this machine reads nothing: 127.0.0.1, localhost, [::1] and
// the listened-on address, each with or without the server's port. A server on every address
// answers every address literal too, never a name.
bool IsOwnHost(std::string_view host, const ListenAddress& address, int port);
