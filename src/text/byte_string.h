#pragma once

#include <string>
#include <string_view>

#include "base/ansi_code_page.h"

// Operations on byte strings whose exact results reach the output.

// Removes every byte from 0 to 32 at both ends; a view into the text.
std::string_view Trim(std::string_view text);

// "A" to "Z" become "a" to "z" wherever they stand, double-byte characters included.
std::string AsciiLowerCase(std::string_view text);

// Optional leading blanks, then an optional sign and decimal digits (32-bit signed range), or a
// hexadecimal number of up to 32 bits behind "$", "x" or "0x" (wrapping to signed). Anything else
// raises "'%s' is not a valid integer value".
int StrToInt(std::string_view text);

std::string IntToStr(int value);

// The folder part of a path: everything up to and including the last path delimiter that is not
// the trail byte of a double-byte character; empty when there is none.
std::string FolderPart(std::string_view path, const CodePage& codePage);

// Equality ignoring case, as the system's comparison answers it for the code page.
bool SameText(std::string_view a, std::string_view b, const CodePage& codePage);
