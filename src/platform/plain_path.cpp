/*
 * Normalises paths as text alone, without looking at the disk.
 */
#include "platform/plain_path.h"

#include <filesystem>

namespace platform {

std::string PlainPath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

std::string PlainFolderPath(const std::string& folder) {
  // The added name keeps the last delimiter in place: "a/../b/" becomes "b/x", then "b/"; ""
  // becomes "x", then "".
  std::string path = PlainPath(folder + "x");
  path.pop_back();
  return path;
}

}  // namespace platform
