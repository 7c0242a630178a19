#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The program's own 32 x 32 icon, as the strings of assets/icon.xpm, embedded at build time.
std::vector<std::string_view> ProgramIconXpm();

}  // namespace platform
