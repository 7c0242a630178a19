/*
 * Looks among the written files first and falls back to the interface below, which is only ever
 * asked and never changed. Written files are keyed by plain path, so two spellings of one path
 * meet in one entry. The interface below receives the path as the caller spelled it.
 */
#include "platform/overlay_file_interface.h"

#include <algorithm>

#include "platform/plain_path.h"

namespace platform {

void OverlayFileInterface::Put(const std::string& path, std::string_view bytes) {
  written_.Put(PlainPath(path), bytes);
}

FileContent OverlayFileInterface::ReadFile(const std::string& path) {
  if (written_.Has(PlainPath(path))) return {written_.Get(PlainPath(path)), 0};
  return below_.ReadFile(path);
}

FileContent OverlayFileInterface::ReadStart(const std::string& path, std::size_t limit) {
  if (!written_.Has(PlainPath(path))) return below_.ReadStart(path, limit);
  // The interface below would answer with the file that the written one hides, so the base class's
  // version serves this case.
  return FileInterface::ReadStart(path, limit);
}

bool OverlayFileInterface::FileExists(const std::string& path) {
  return written_.Has(PlainPath(path)) || below_.FileExists(path);
}

// Nothing is passed below, so no failure to create a file there is reported.
WriteResult OverlayFileInterface::WriteFile(const std::string& path, std::string_view bytes) {
  written_.Put(PlainPath(path), bytes);
  return WriteResult::Written;
}

bool OverlayFileInterface::RenameNoReplace(const std::string&, const std::string&) {
  return false;
}

std::vector<std::string> OverlayFileInterface::FileNames(const std::string& folder) {
  std::vector<std::string> names = below_.FileNames(folder);
  // A file that is both below and written is listed once, in its place among the names from below.
  for (std::string& name : written_.Names(PlainFolderPath(folder))) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::vector<std::string> OverlayFileInterface::CaseVariants(const std::string& path,
                                                            const CodePage& codePage) {
  if (written_.Has(PlainPath(path))) return {};
  return below_.CaseVariants(path, codePage);
}

}  // namespace platform
