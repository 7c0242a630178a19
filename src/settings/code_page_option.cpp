/*
 * Looks a code page up as text in one table and builds the usage error from that same table, so
 * the message lists exactly the values accepted.
 */
#include "settings/code_page_option.h"

#include <array>
#include <utility>

namespace {

// The code pages whose double-byte rules the program knows.
constexpr std::array<std::pair<std::string_view, int>, 6> kCodePages = {
    {{"932", 932}, {"936", 936}, {"949", 949}, {"950", 950}, {"65001", 65001}, {"1252", 1252}}};

}  // namespace

std::optional<int> KnownCodePage(std::string_view value) {
  for (const auto& [name, number] : kCodePages) {
    // Whole strings are compared, so "0932" or "932 " finds nothing.
    if (value == name) return number;
  }
  return std::nullopt;
}

std::string UnknownCodePageMessage(std::string_view value) {
  std::string message = "--codepage must be one of ";
  for (const auto& [name, number] : kCodePages) {
    if (name != kCodePages.front().first) message += ", ";
    message += name;
  }
  return message.append(", not '").append(value).append("'");
}
