/*
 * Escapes a path byte by byte without regard to characters, so a multi-byte character becomes
 * several escapes, or an escape and a plain letter.
 */
#include "text/percent_encoding.h"

namespace {

bool StaysAsItIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string PercentEncoded(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (StaysAsItIs(byte)) {
      encoded += c;
    } else {
      // High half first: a blank, 0x20, gives %20.
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}
