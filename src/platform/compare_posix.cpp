#include "platform/compare.h"

namespace platform {
bool TextEqualIgnoreCase(std::string_view a, std::string_view b, int) { return a == b; }
std::string IgnoreCaseKey(std::string_view text, int) { return std::string(text); }
}  // namespace platform
