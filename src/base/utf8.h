#pragma once

#include <cstddef>
#include <string_view>

// One UTF-8 character read from bytes that may not be UTF-8 at all. The host's Unicode files and
// the desktop's window titles both meet such bytes, and both read them by these rules.
struct Utf8Character {
  char32_t CodePoint = 0;
  std::size_t Length = 1;  // bytes taken: the whole sequence, or the one byte that begins none
  bool Valid = false;
};

// The character that starts at `at` (< text.size()). A lead byte outside C2-F4, a missing or
// wrong continuation byte, or a sequence cut short by the end is one invalid byte.
inline Utf8Character DecodeUtf8At(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return {};
  }
  if (text.size() - at < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto follow = static_cast<unsigned char>(text[at + i]);
    if ((follow & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (follow & 0x3F);
  }
  return {codePoint, length, true};
}
