#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Conversions between the bytes of an ANSI code page and UTF-8 (POSIX: iconv; Windows: the
// system's code page tables). Both fail as a whole rather than guess at a byte.

// The UTF-8 text of `bytes`; none when a byte sequence has no character in the code page.
std::optional<std::string> CodePageToUtf8(int codePage, std::string_view bytes);

// The code page's bytes for `utf8`; none when a character has no form in the code page.
std::optional<std::string> Utf8ToCodePage(int codePage, std::string_view utf8);

}  // namespace platform
