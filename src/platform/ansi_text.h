#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-16 text in an ANSI code page, as the system converts it: a character that the code page
// lacks becomes its closest fit (an accented Latin letter its bare letter) or "?". Surrogates are
// the caller's to resolve.
std::string AnsiOfUtf16(std::u16string_view text, int codePage);

}  // namespace platform
