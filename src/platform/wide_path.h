#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows names files in UTF-16. A path here holds a name in the system's ANSI code page when the
// code page can write every character of it, as the help's own names are written and as the
// system's "A" functions have always taken them; a name it cannot write (a profile folder named
// "Łukasz" on a Western system) is held in UTF-8. The two never meet in one name that the system
// gave: such a path is read as UTF-8 exactly when it is valid UTF-8 that holds a character the
// code page lacks, which no name kept in the code page is.

// The system's name of a path.
std::wstring WideOfPath(std::string_view path);

// A name that the system gave, as a path.
std::string PathOfWide(std::wstring_view wide);

// UTF-16 as UTF-8.
std::string Utf8OfWide(std::wstring_view wide);

// A path as UTF-8 text, for URIs and the editor, and back.
std::string Utf8OfPath(std::string_view path);
std::string PathOfUtf8(std::string_view utf8);

}  // namespace platform
