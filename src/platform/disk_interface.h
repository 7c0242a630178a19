#pragma once

#include "platform/file_interface.h"

namespace platform {

// The files of the system. Writes go to a temporary file beside the target, which is then renamed
// over it, so a failed write never leaves a truncated file where the old one stood. A file that
// already holds the very bytes is left as it is, with its modification time.
class DiskInterface : public FileInterface {
 public:
  FileContent ReadFile(const std::string& path) override;
  FileContent ReadStart(const std::string& path, std::size_t limit) override;
  bool FileExists(const std::string& path) override;
  WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage) override;
};

}  // namespace platform
