#pragma once

#include <string>
#include <string_view>

// `text` (UTF-8) as a JSON string, quotes included: quotes, backslashes and control characters
// escaped, every other byte as it is.
std::string JsonString(std::string_view text);
