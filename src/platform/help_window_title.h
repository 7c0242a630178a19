#pragma once

#include <string_view>

namespace platform {

// The marker in the title of every help window of the host.
inline constexpr std::string_view kHelpWindowMarker = "Quoravel Help";

// The host's title buffer holds 255 bytes; a marker that reaches past them is not seen.
inline constexpr std::size_t kTitleBytesRead = 255;

// True when the title holds the marker within its first 255 bytes: a byte-wise, case-sensitive
// test, so that a title in any ASCII-compatible encoding is judged alike.
bool IsHelpWindowTitle(std::string_view title);

}  // namespace platform
