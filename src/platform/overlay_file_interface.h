#pragma once

#include <string_view>

#include "platform/chunked_files.h"
#include "platform/file_interface.h"

namespace platform {

// Reads from another file interface, writes to memory: a run that must leave the disk as it found
// it (a check) still reads back what it wrote and sees the files it would have made. Renames are
// refused. What is written is held in shared chunks, so a check holds about what a run on disk
// would, not every navigation page's copy of the pane.
class OverlayFileInterface : public FileInterface {
 public:
  explicit OverlayFileInterface(FileInterface& below) : below_(below) {}

  // Stands a file over the one below, as if written: an editor's unsaved text over the disk.
  void Put(const std::string& path, std::string_view bytes);

  FileContent ReadFile(const std::string& path) override;
  FileContent ReadStart(const std::string& path, std::size_t limit) override;
  bool FileExists(const std::string& path) override;
  WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage) override;

 private:
  FileInterface& below_;
  ChunkedFiles written_;
};

}  // namespace platform
