/*
 * Converts between a code page and UTF-8 in two steps with UTF-16 in the middle, because the
 * Windows functions convert only to and from UTF-16. Each helper calls its function twice, first
 * for the length and then for the data, and a failed step makes the whole conversion return
 * nullopt.
 */
#include <windows.h>

#include <string>

#include "platform/text_encoding.h"

namespace platform {
namespace {

std::optional<std::wstring> ToWide(unsigned codePage, std::string_view bytes) {
  // The call returns 0 for empty input as it does for an error, so empty text is answered here.
  if (bytes.empty()) return std::wstring();
  const int size = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
  return wide;
}

std::optional<std::string> FromWide(unsigned codePage, const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  // A character without a form fails rather than taking a look-alike ("best fit"), as the
  // conversion tables of the Linux build do.
  const bool utf8 = codePage == CP_UTF8;
  // For CP_UTF8 the call fails if it gets the best-fit flag or a default-used pointer, so both are
  // left out.
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL defaultUsed = FALSE;
  BOOL* check = utf8 ? nullptr : &defaultUsed;
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, check);
  if (length == 0 || defaultUsed) return std::nullopt;
  std::string bytes(length, '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::optional<std::string> CodePageToUtf8(int codePage, std::string_view bytes) {
  const auto wide = ToWide(static_cast<unsigned>(codePage), bytes);
  if (!wide) return std::nullopt;
  return FromWide(CP_UTF8, *wide);
}

std::optional<std::string> Utf8ToCodePage(int codePage, std::string_view utf8) {
  const auto wide = ToWide(CP_UTF8, utf8);
  if (!wide) return std::nullopt;
  return FromWide(static_cast<unsigned>(codePage), *wide);
}

}  // namespace platform
