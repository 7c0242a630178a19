/*
 * Converts UTF-16 text to a code page in two passes: the first asks for the byte count, the second
 * fills a string of exactly that size.
 */
#include <windows.h>

#include "platform/ansi_text.h"

namespace platform {

std::string AnsiOfUtf16(std::u16string_view text, int codePage) {
  // WideCharToMultiByte rejects a length of zero, so empty text never reaches it.
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(codePage, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, wide, length, ansi.data(), size, nullptr, nullptr);
  return ansi;
}

}  // namespace platform
