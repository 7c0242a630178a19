/*
 * Looks up one key of an INI file through the Windows profile API; a missing key gives the
 * default, and longer values stop at 2047 characters.
 */
#include <windows.h>

#include "platform/profile.h"

namespace platform {

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& defaultValue) {
  char value[2048];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                value, sizeof value, path.c_str());
  return std::string(value, length);
}

}  // namespace platform
