/*
 * Translates between UTF-16 file names and the byte paths the program holds, which are in the ANSI
 * code page or else in UTF-8. AnsiOf settles the choice in both directions: PathOfWide turns to
 * UTF-8 only when AnsiOf gives nothing, and WideOfPath reads bytes as UTF-8 only when the decoded
 * name has no ANSI form.
 */
#include <windows.h>

#include <optional>

#include "platform/wide_path.h"

namespace platform {
namespace {

std::optional<std::wstring> WideOf(UINT codePage, std::string_view bytes, DWORD flags) {
  if (bytes.empty()) return std::wstring();
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return wide;
}

// The code page's bytes for the name; none when a character has no form there (no look-alike).
std::optional<std::string> AnsiOf(std::wstring_view wide) {
  // When the ANSI code page is itself UTF-8, the flag and the pointer used below would make the
  // call fail.
  if (GetACP() == CP_UTF8) return Utf8OfWide(wide);
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  BOOL defaultUsed = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                         0, nullptr, &defaultUsed);
  if (length == 0 || defaultUsed) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace

std::string Utf8OfWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::wstring WideOfPath(std::string_view path) {
  if (const auto utf8 = WideOf(CP_UTF8, path, MB_ERR_INVALID_CHARS)) {
    // On code page 1252 the bytes C3 A9 are valid UTF-8 for "é", but 1252 can write that
    // character, so they are read as the two ANSI characters "Ã©".
    if (!AnsiOf(*utf8)) return *utf8;
  }
  return WideOf(CP_ACP, path, 0).value_or(std::wstring());
}

std::string PathOfWide(std::wstring_view wide) {
  if (auto ansi = AnsiOf(wide)) return std::move(*ansi);
  return Utf8OfWide(wide);
}

std::string Utf8OfPath(std::string_view path) {
  return Utf8OfWide(WideOfPath(path));
}

std::string PathOfUtf8(std::string_view utf8) {
  // With no error flag, invalid UTF-8 is replaced rather than refused.
  return PathOfWide(WideOf(CP_UTF8, utf8, 0).value_or(std::wstring()));
}

}  // namespace platform
