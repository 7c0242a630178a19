#pragma once

#include <mutex>

#include "platform/file_interface.h"

namespace platform {

// Lets the threads of one conversion share another file interface, which need not be made for
// threads (files in memory, a recorder of what is read): each call holds a lock while it runs.
class LockedFileInterface : public FileInterface {
 public:
  explicit LockedFileInterface(FileInterface& shared) : shared_(shared) {}

  FileContent ReadFile(const std::string& path) override;
  FileContent ReadStart(const std::string& path, std::size_t limit) override;
  bool FileExists(const std::string& path) override;
  WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage) override;

 private:
  FileInterface& shared_;
  std::mutex mutex_;
};

}  // namespace platform
