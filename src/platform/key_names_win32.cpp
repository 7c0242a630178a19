/*
 * Finds a key's display name from its virtual key code by way of the scan code.
 */
#include <windows.h>

#include "platform/key_names.h"

namespace platform {

std::string KeyNameOfVirtualKey(int virtualKey) {
  const UINT scanCode = MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
  if (scanCode == 0) return {};
  char name[256];
  // The call takes the scan code from bits 16 to 23, so 0x1E is passed as 0x1E0000.
  const int length = GetKeyNameTextA(static_cast<LONG>(scanCode << 16), name, sizeof name);
  return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace platform
