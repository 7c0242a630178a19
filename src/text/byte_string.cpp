/*
 * Trims, lower-cases and compares byte strings, converts integers and splits paths. StrToInt goes
 * through ReadInteger, which picks the hexadecimal or the decimal reader by prefix; an empty
 * optional from either becomes its exception. FolderPart needs the caller's code page to tell a
 * delimiter from a trail byte, while Trim and AsciiLowerCase look at bare bytes.
 */
#include "text/byte_string.h"

#include <cstdint>
#include <optional>

#include "base/error.h"
#include "platform/compare.h"
#include "platform/file_system.h"
#include "text/double_byte.h"

namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
// trimmed too.
bool IsTrimmed(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Up to 32 bits of hexadecimal digits, wrapped to signed as the 32-bit register holds them.
std::optional<int> ReadHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const std::optional<unsigned> digit = HexDigit(c);
    if (!digit) return std::nullopt;
    value = value * 16 + *digit;
    // Checked after each digit, so the 64-bit value stays below 2^36 and cannot overflow, however
    // many digits follow.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // "FFFFFFFF" becomes -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<int> ReadDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // One more than INT32_MAX passes here so that "-2147483648" can be read; without the minus
    // sign the check after the loop rejects it.
    if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ReadInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The prefix is tested before any sign, so "-$10" goes to ReadDecimal and fails at the "$".
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    return ReadHex(text.substr(1));
  }
  if (text.starts_with("0x") || text.starts_with("0X")) return ReadHex(text.substr(2));
  return ReadDecimal(text);
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

int StrToInt(std::string_view text) {
  const std::optional<int> value = ReadInteger(text);
  if (!value) throw LeafwrightError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

std::string IntToStr(int value) {
  return std::to_string(value);
}

std::string FolderPart(std::string_view path, const CodePage& codePage) {
  const std::string_view delimiters = platform::PathDelimiters();
  std::size_t length = 0;
  for (ByteTypeCursor cursor(path, codePage); !cursor.AtEnd(); cursor.Advance()) {
    if (cursor.IsSingle() && delimiters.find(path[cursor.Index()]) != std::string_view::npos) {
      // Each later delimiter overwrites the length, so the last one wins.
      length = cursor.Index() + 1;
    }
  }
  return std::string(path.substr(0, length));
}

bool SameText(std::string_view a, std::string_view b, const CodePage& codePage) {
  return platform::TextEqualIgnoreCase(a, b, codePage);
}
