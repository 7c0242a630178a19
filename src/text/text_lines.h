#pragma once

#include <string_view>

// How the bytes of a text file split into lines: CR LF, CR and LF end a line, a final line break
// adds no empty line, and the first NUL byte ends the text.

// The part of the bytes that holds lines: everything before the first NUL byte.
std::string_view LinesPart(std::string_view bytes);

// Cuts the first line, without its line break, off the front of a non-empty `text`.
std::string_view CutLine(std::string_view& text);
