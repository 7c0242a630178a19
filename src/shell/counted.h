#pragma once

#include <cstddef>
#include <string>

// "1 warning", "2 warnings": a count with its noun, singular for one.
inline std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
