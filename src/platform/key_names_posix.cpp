#include "platform/key_names.h"

namespace platform {
std::string KeyNameOfVirtualKey(int) { return {}; }
}  // namespace platform
