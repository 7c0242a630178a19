#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Hashes strings and views alike, so that a table keyed by strings is searched with a view into a
// line, without a copy.
struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>()(text);
  }
};

template <typename Value>
using ByName = std::unordered_map<std::string, Value, ViewHash, std::equal_to<>>;
