#include <windows.h>

#include <functional>

#include "platform/system_code_page.h"
#include "platform/compare.h"

namespace platform {
namespace {

// CompareStringA reads the bytes in the ANSI code page of the locale it is given: the user's own
// locale for the system's code page, otherwise a locale whose code page the text is in.
LCID LocaleOfCodePage(int codePage) {
  if (codePage == SystemAnsiCodePage()) return LOCALE_USER_DEFAULT;
  switch (codePage) {
    case 932:
      return MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);
    case 936:
      return MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
    case 949:
      return MAKELCID(MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), SORT_DEFAULT);
    case 950:
      return MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), SORT_DEFAULT);
    case 1252:
      return MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    default:
      return LOCALE_USER_DEFAULT;
  }
}

}  // namespace

bool TextEqualIgnoreCase(std::string_view a, std::string_view b, const CodePage& codePage) {
  return CompareStringA(LocaleOfCodePage(codePage.Number()), NORM_IGNORECASE, a.data(),
                        static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

// The sort key under the same locale and flags: comparing sort keys answers as the comparison
// itself does, so two texts it calls equal always share their key.
std::string IgnoreCaseKey(std::string_view text, const CodePage& codePage) {
  if (text.empty()) return {};
  const LCID locale = LocaleOfCodePage(codePage.Number());
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length = static_cast<int>(text.size());
  const int size = LCMapStringA(locale, flags, text.data(), length, nullptr, 0);
  if (size <= 0) return std::string(text);
  std::string key(static_cast<std::size_t>(size), '\0');
  LCMapStringA(locale, flags, text.data(), length, key.data(), size);
  return key;
}

std::size_t IgnoreCaseHash(std::string_view text, const CodePage& codePage) {
  return std::hash<std::string>{}(IgnoreCaseKey(text, codePage));
}

std::string CaseFoldedText(std::string_view text, const CodePage& codePage) {
  if (text.empty()) return {};
  const LCID locale = LocaleOfCodePage(codePage.Number());
  const int length = static_cast<int>(text.size());
  std::string folded(text.size(), '\0');
  if (LCMapStringA(locale, LCMAP_LOWERCASE, text.data(), length, folded.data(), length) != length) {
    return std::string(text);
  }
  return folded;
}

}  // namespace platform
