#pragma once

namespace platform {

// The splash window's design, in pixels at 96 dots per inch, as every platform draws it: a
// lowered frame around the client area, the program icon, and two labels beside it.
namespace splash_layout {

inline constexpr int kClientWidth = 367;
inline constexpr int kClientHeight = 63;
inline constexpr int kIconLeft = 16;
inline constexpr int kIconTop = 16;
inline constexpr int kIconSize = 32;
inline constexpr int kLabelLeft = 64;
inline constexpr int kTitleTop = 16;
inline constexpr int kTitlePixels = 16;
inline constexpr int kStatusTop = 32;
inline constexpr int kStatusPixels = 12;
inline constexpr const char* kStatusLine = "Now making HTML HELP...";

}  // namespace splash_layout
}  // namespace platform
