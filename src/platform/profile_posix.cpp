#include "platform/profile.h"

namespace platform {
std::string ReadProfileString(const std::string&, const std::string&, const std::string&,
                              const std::string& defaultValue) {
  return defaultValue;
}
}  // namespace platform
