#pragma once

#include <string>

namespace platform {

// GetPrivateProfileStringA with a 2048-byte buffer: section and key compared ignoring case, a
// value up to 2047 bytes, the default for a missing file, section or key.
std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& defaultValue);

}  // namespace platform
