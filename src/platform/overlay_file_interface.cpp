#include "platform/overlay_file_interface.h"

#include <algorithm>

namespace platform {

FileContent OverlayFileInterface::ReadFile(const std::string& path) {
  if (written_.FileExists(path)) return written_.ReadFile(path);
  return below_.ReadFile(path);
}

FileContent OverlayFileInterface::ReadStart(const std::string& path, std::size_t limit) {
  if (written_.FileExists(path)) return written_.ReadStart(path, limit);
  return below_.ReadStart(path, limit);
}

bool OverlayFileInterface::FileExists(const std::string& path) {
  return written_.FileExists(path) || below_.FileExists(path);
}

WriteResult OverlayFileInterface::WriteFile(const std::string& path, std::string_view bytes) {
  return written_.WriteFile(path, bytes);
}

bool OverlayFileInterface::RenameNoReplace(const std::string&, const std::string&) {
  return false;
}

std::vector<std::string> OverlayFileInterface::FileNames(const std::string& folder) {
  std::vector<std::string> names = below_.FileNames(folder);
  for (std::string& name : written_.FileNames(folder)) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace platform
