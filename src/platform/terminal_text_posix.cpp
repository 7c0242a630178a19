#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "platform/iconv_text.h"
#include "platform/terminal_text.h"

namespace platform {

namespace {

// The character set of the user's locale, also when the code page was given on the command line.
const std::string& TerminalCharset() {
  static const std::string charset = [] {
    std::setlocale(LC_CTYPE, "");
    return std::string(nl_langinfo(CODESET));
  }();
  return charset;
}

}  // namespace

std::string TerminalText(std::string_view bytes, int codePage) {
  return *IconvText(bytes, IconvName(codePage), TerminalCharset(), Unconvertible::Escape);
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

std::size_t TerminalColumns(std::string_view text) {
  TerminalCharset();  // the locale set, so that the characters are read in its character set
  std::mbstate_t state{};
  std::size_t columns = 0;
  while (!text.empty()) {
    wchar_t character;
    const std::size_t size = std::mbrtowc(&character, text.data(), text.size(), &state);
    if (size == 0 || size > text.size()) {  // a null or a byte that starts no character
      state = {};
      ++columns;
      text.remove_prefix(1);
      continue;
    }
    const int width = wcwidth(character);
    columns += width < 0 ? 1 : static_cast<std::size_t>(width);
    text.remove_prefix(size);
  }
  return columns;
}

std::string Utf8Text(std::string_view bytes, int codePage) {
  return *IconvText(bytes, IconvName(codePage), "UTF-8", Unconvertible::Escape);
}

}  // namespace platform
