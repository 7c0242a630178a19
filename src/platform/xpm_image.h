#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// A picture read from the strings of an XPM file: a palette and one palette index per pixel.
struct XpmImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::optional<std::uint32_t>> Palette;  // 0xRRGGBB; empty for "None", see-through
  std::vector<std::size_t> Pixels;                    // row by row, Width * Height entries
};

// Reads the strings of an XPM picture (header, colours, rows). Colours are "#RRGGBB" or "None"
// under the key "c"; anything else, or a row that does not fit the header, gives no picture.
std::optional<XpmImage> ReadXpmImage(const std::vector<std::string_view>& lines);

}  // namespace platform
