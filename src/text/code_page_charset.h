#pragma once

#include <string_view>

// The charset name that browsers know for an ANSI code page; windows-1252 for any other.
std::string_view CodePageCharset(int codePage);
