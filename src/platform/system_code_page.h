#pragma once

#include <utility>
#include <vector>

#include "base/ansi_code_page.h"

namespace platform {

// The system's ANSI code page (POSIX: from the locale's codeset; Windows: GetACP).
int SystemAnsiCodePage();

// The lead-byte ranges of a code page; none when the system has no double-byte support for it.
std::vector<std::pair<unsigned char, unsigned char>> LeadByteRanges(int codePage);

// The code page with the system's lead-byte ranges.
inline CodePage CodePageOf(int codePage) {
  return CodePage(codePage, LeadByteRanges(codePage));
}

}  // namespace platform
