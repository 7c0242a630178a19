/*
 * Layers three places to read from: open documents first, then what was written in memory, then
 * the disk, which is only read. Writes and renames end in the memory layer; a rename finds its
 * bytes through all three.
 */
#include "lsp/overlay_file_interface.h"

platform::FileContent OverlayFileInterface::ReadFile(const std::string& path) {
  // An open document hides even bytes written later to its path.
  if (const auto document = documents_.find(path); document != documents_.end()) {
    return {document->second, 0};
  }
  if (written_.FileExists(path)) return written_.ReadFile(path);
  return disk_.ReadFile(path);
}

bool OverlayFileInterface::FileExists(const std::string& path) {
  return documents_.contains(path) || written_.FileExists(path) || disk_.FileExists(path);
}

platform::WriteResult OverlayFileInterface::WriteFile(const std::string& path,
                                                      std::string_view bytes) {
  return written_.WriteFile(path, bytes);
}

bool OverlayFileInterface::RenameNoReplace(const std::string& from, const std::string& to) {
  if (FileExists(to)) return false;
  const platform::FileContent content = ReadFile(from);
  if (!content.WasRead()) return false;
  written_.Put(to, content.Bytes);
  return true;
}

std::vector<std::string> OverlayFileInterface::FileNames(const std::string& folder) {
  return disk_.FileNames(folder);
}
