#pragma once

#include <string>
#include <string_view>

// A path as it stands in a URL: the unreserved characters and "/" as they are, every other byte
// as %XX, so that any byte of a file name, in any code page, goes through unchanged.
std::string PercentEncoded(std::string_view path);
