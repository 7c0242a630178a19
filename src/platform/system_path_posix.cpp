/*
 * Passes path bytes through unchanged, since POSIX file names are byte strings that need no
 * conversion.
 */
#include "platform/system_path.h"

namespace platform {

std::filesystem::path SystemPath(const std::string& path) {
  return path;
}

std::string PathOfSystemPath(const std::filesystem::path& path) {
  return path.string();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace platform
