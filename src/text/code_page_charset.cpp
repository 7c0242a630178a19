/*
 * Picks the charset label from a fixed table; 1252 itself takes the default branch.
 */
#include "text/code_page_charset.h"

std::string_view CodePageCharset(int codePage) {
  switch (codePage) {
    case 932:
      return "Shift_JIS";
    case 936:
      return "GBK";
    case 949:
      return "EUC-KR";
    case 950:
      return "Big5";
    case 65001:
      return "UTF-8";
    default:
      return "windows-1252";
  }
}
