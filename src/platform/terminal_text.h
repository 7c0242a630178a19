#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text in an ANSI code page, for people and programs outside the help. A byte that does not
// convert is shown as "\xNN".

// In the character set of the terminal: the locale's (POSIX) or the console's code page (Windows).
std::string TerminalText(std::string_view bytes, int codePage);

// In UTF-8.
std::string Utf8Text(std::string_view bytes, int codePage);

}  // namespace platform
