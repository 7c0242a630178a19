/*
 * Each call takes the one mutex and forwards to the same method of the shared file interface. The
 * lock is held until the result has been built, so calls through this object run one at a time.
 * The mutex is not recursive: a shared interface that called back into this object would deadlock.
 */
#include "platform/locked_file_interface.h"

namespace platform {

FileContent LockedFileInterface::ReadFile(const std::string& path) {
  const std::lock_guard lock(mutex_);
  return shared_.ReadFile(path);
}

FileContent LockedFileInterface::ReadStart(const std::string& path, std::size_t limit) {
  const std::lock_guard lock(mutex_);
  return shared_.ReadStart(path, limit);
}

bool LockedFileInterface::FileExists(const std::string& path) {
  const std::lock_guard lock(mutex_);
  return shared_.FileExists(path);
}

WriteResult LockedFileInterface::WriteFile(const std::string& path, std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  return shared_.WriteFile(path, bytes);
}

// Any check of the target and the rename itself run under one lock, so no write through this
// object comes between them.
bool LockedFileInterface::RenameNoReplace(const std::string& from, const std::string& to) {
  const std::lock_guard lock(mutex_);
  return shared_.RenameNoReplace(from, to);
}

std::vector<std::string> LockedFileInterface::FileNames(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  return shared_.FileNames(folder);
}

std::vector<std::string> LockedFileInterface::CaseVariants(const std::string& path,
                                                           const CodePage& codePage) {
  const std::lock_guard lock(mutex_);
  return shared_.CaseVariants(path, codePage);
}

}  // namespace platform
