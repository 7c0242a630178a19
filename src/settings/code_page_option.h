#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code page that "--codepage" or the settings file's "codepage" names: 932, 936, 949, 950,
// 65001 or 1252 in plain digits; none for any other text.
std::optional<int> KnownCodePage(std::string_view value);

// Why a value names no code page, as the usage error of "--codepage" says it.
std::string UnknownCodePageMessage(std::string_view value);
