#include <windows.h>

#include "platform/system_code_page.h"

namespace platform {

int SystemAnsiCodePage() {
  return static_cast<int>(GetACP());
}

// The system's double-byte support is that of its own ANSI code page; a code page chosen on the
// command line brings the lead bytes the system knows for it.
std::vector<std::pair<unsigned char, unsigned char>> LeadByteRanges(int codePage) {
  std::vector<std::pair<unsigned char, unsigned char>> ranges;
  if (codePage == SystemAnsiCodePage() && GetSystemMetrics(SM_DBCSENABLED) == 0) return ranges;
  CPINFO info;
  if (!GetCPInfo(static_cast<UINT>(codePage), &info)) return ranges;
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
    ranges.emplace_back(info.LeadByte[i], info.LeadByte[i + 1]);
  }
  return ranges;
}

}  // namespace platform
