/*
 * Gives fixed answers: code page 1252, and no lead-byte ranges.
 */
#include "platform/code_page.h"

namespace platform {
int SystemAnsiCodePage() { return 1252; }
std::vector<std::pair<unsigned char, unsigned char>> LeadByteRanges(int) { return {}; }
}  // namespace platform
