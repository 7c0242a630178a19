#pragma once

#include <string>

namespace platform {

// The system's name of a virtual key (MapVirtualKeyA, then GetKeyNameTextA, at most 255 bytes);
// empty when the key maps to no scan code or has no name.
std::string KeyNameOfVirtualKey(int virtualKey);

}  // namespace platform
