#include <langinfo.h>

#include <clocale>
#include <string>

#include "platform/iconv_text.h"
#include "platform/terminal_text.h"

namespace platform {

std::string TerminalText(std::string_view bytes, int codePage) {
  // The character set of the user's locale, also when the code page was given on the command line.
  static const std::string charset = [] {
    std::setlocale(LC_CTYPE, "");
    return std::string(nl_langinfo(CODESET));
  }();
  return *IconvText(bytes, IconvName(codePage), charset, Unconvertible::Escape);
}

std::string Utf8Text(std::string_view bytes, int codePage) {
  return *IconvText(bytes, IconvName(codePage), "UTF-8", Unconvertible::Escape);
}

}  // namespace platform
