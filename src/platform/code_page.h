#pragma once

#include <utility>
#include <vector>

namespace platform {

// The system's ANSI code page (POSIX: from the locale's codeset; Windows: GetACP).
int SystemAnsiCodePage();

// The lead-byte ranges of a code page; none when the system has no double-byte support for it.
std::vector<std::pair<unsigned char, unsigned char>> LeadByteRanges(int codePage);

}  // namespace platform
