#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a Windows command line into its items, the program as it was called first: bytes 1 to 32
// separate items; a double quote opens a run up to the next double quote (or the end) in which they
// do not separate; the quotes are dropped; pairs of double quotes that open an item are skipped, so
// an item made of them alone does not count. A backslash is an ordinary byte.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace platform
