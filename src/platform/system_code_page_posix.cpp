/*
 * Maps the locale's codeset name to a Windows code page number and gives fixed lead-byte ranges
 * for the double-byte ones.
 */
#include <langinfo.h>

#include <clocale>
#include <string>

#include "platform/system_code_page.h"

namespace platform {

namespace {

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

int SystemAnsiCodePage() {
  // Takes the locale from the environment; until then the process is in the C locale and
  // nl_langinfo would report that one's codeset.
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = UpperCase(nl_langinfo(CODESET));
  if (codeset == "SHIFT_JIS" || codeset == "SJIS" || codeset == "CP932" ||
      codeset == "WINDOWS-31J") {
    return 932;
  }
  if (codeset == "GBK" || codeset == "GB2312" || codeset == "CP936") return 936;
  if (codeset == "EUC-KR" || codeset == "CP949") return 949;
  if (codeset == "BIG5" || codeset == "CP950") return 950;
  // Any other codeset, UTF-8 included, counts as Western.
  return 1252;
}

std::vector<std::pair<unsigned char, unsigned char>> LeadByteRanges(int codePage) {
  switch (codePage) {
    case 932:
      return {{0x81, 0x9F}, {0xE0, 0xFC}};
    case 936:
    case 949:
    case 950:
      return {{0x81, 0xFE}};
    default:
      return {};
  }
}

}  // namespace platform
