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

// True when stderr goes to a terminal, which shows each warning's source line.
bool StandardErrorIsTerminal();

// The columns that text in the terminal's character set (as TerminalText gives it) takes there:
// two for a wide character, such as a Japanese one.
std::size_t TerminalColumns(std::string_view text);

}  // namespace platform
