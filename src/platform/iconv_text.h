#pragma once

#include <optional>
#include <string>
#include <string_view>

// POSIX only: the iconv conversions behind text_encoding and terminal_text.

namespace platform {

// iconv's name for a Windows code page.
std::string IconvName(int codePage);

// What a conversion does at a byte that has no character: give up, or show it as "\xNN" and go
// on behind it.
enum class Unconvertible { Fail, Escape };

// `bytes` from one character set to another, by their iconv names. Each thread keeps a converter
// per pair, since an editor or a help with many warnings converts often. None when a byte does
// not convert under Unconvertible::Fail, or when iconv does not know the pair.
std::optional<std::string> IconvText(std::string_view bytes, const std::string& from,
                                     const std::string& to, Unconvertible unconvertible);

}  // namespace platform
