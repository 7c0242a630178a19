#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/ansi_code_page.h"

namespace platform {

// Equality ignoring case, as CompareStringA with NORM_IGNORECASE answers it in the given code
// page's locale.
bool TextEqualIgnoreCase(std::string_view a, std::string_view b, const CodePage& codePage);

// A key for hash lookups: two texts that compare equal above always get the same key.
std::string IgnoreCaseKey(std::string_view text, const CodePage& codePage);

// A hash of that key, made without building the key where the system allows it.
std::size_t IgnoreCaseHash(std::string_view text, const CodePage& codePage);

// The text in the code page with each character in one case, character for character, for
// measuring how far two names are apart. The key above may be no text at all (Windows gives a
// sort key); on POSIX it is this text.
std::string CaseFoldedText(std::string_view text, const CodePage& codePage);

}  // namespace platform
