#include "platform/overlay_file_interface.h"

#include <algorithm>
#include <filesystem>

namespace platform {

namespace {

// Written files are kept by their plain path, so that "help/../other/a.html" reads the file that
// an earlier source wrote as "other/a.html".
std::string Plain(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

// A folder's plain form, ending with a delimiter unless it is the current folder (""): that of a
// path inside it, without the name.
std::string PlainFolder(const std::string& folder) {
  std::string path = Plain(folder + "x");
  path.pop_back();
  return path;
}

}  // namespace

void OverlayFileInterface::Put(const std::string& path, std::string_view bytes) {
  written_.Put(Plain(path), bytes);
}

FileContent OverlayFileInterface::ReadFile(const std::string& path) {
  if (written_.Has(Plain(path))) return {written_.Get(Plain(path)), 0};
  return below_.ReadFile(path);
}

FileContent OverlayFileInterface::ReadStart(const std::string& path, std::size_t limit) {
  if (!written_.Has(Plain(path))) return below_.ReadStart(path, limit);
  return FileInterface::ReadStart(path, limit);
}

bool OverlayFileInterface::FileExists(const std::string& path) {
  return written_.Has(Plain(path)) || below_.FileExists(path);
}

WriteResult OverlayFileInterface::WriteFile(const std::string& path, std::string_view bytes) {
  written_.Put(Plain(path), bytes);
  return WriteResult::Written;
}

bool OverlayFileInterface::RenameNoReplace(const std::string&, const std::string&) {
  return false;
}

std::vector<std::string> OverlayFileInterface::FileNames(const std::string& folder) {
  std::vector<std::string> names = below_.FileNames(folder);
  for (std::string& name : written_.Names(PlainFolder(folder))) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::vector<std::string> OverlayFileInterface::CaseVariants(const std::string& path,
                                                            const CodePage& codePage) {
  if (written_.Has(Plain(path))) return {};
  return below_.CaseVariants(path, codePage);
}

}  // namespace platform
