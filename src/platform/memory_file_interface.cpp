/*
 * Answers from a map of contents and a set of folder paths, both compared as exact strings.
 * Reading and writing check the folder set first, so a path in both acts there as a folder.
 * Existence and listing look at the files alone.
 */
#include "platform/memory_file_interface.h"

#include "platform/folder_names.h"
#include "platform/io_error.h"

namespace platform {

// Folders are not checked here, so content put at a folder's path is still returned.
std::string MemoryFileInterface::Get(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? std::string() : found->second;
}

FileContent MemoryFileInterface::ReadFile(const std::string& path) {
  if (folders_.count(path) != 0) return {{}, kAccessDenied};
  const auto found = files_.find(path);
  if (found == files_.end()) return {{}, kFileNotFound};
  return {found->second, 0};
}

bool MemoryFileInterface::FileExists(const std::string& path) {
  return files_.count(path) != 0;
}

WriteResult MemoryFileInterface::WriteFile(const std::string& path, std::string_view bytes) {
  if (folders_.count(path) != 0) return WriteResult::CannotCreate;
  files_[path] = std::string(bytes);
  return WriteResult::Written;
}

bool MemoryFileInterface::RenameNoReplace(const std::string& from, const std::string& to) {
  const auto found = files_.find(from);
  // Renaming a file to itself fails too, since the target then exists.
  if (found == files_.end() || files_.count(to) != 0 || folders_.count(to) != 0) return false;
  // The bytes are moved out first because the erase destroys the entry that holds them.
  std::string bytes = std::move(found->second);
  files_.erase(found);
  files_[to] = std::move(bytes);
  return true;
}

std::vector<std::string> MemoryFileInterface::FileNames(const std::string& folder) {
  return FolderNames(files_, folder);
}

}  // namespace platform
