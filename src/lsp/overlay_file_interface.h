#pragma once

#include <string>

#include "lsp/open_documents.h"
#include "platform/disk_interface.h"
#include "platform/memory_file_interface.h"

// The files as the editor sees them: an open document's text over the file on disk. What a
// conversion writes or renames stays in memory, so an analysis never touches the disk.
class OverlayFileInterface : public platform::FileInterface {
 public:
  explicit OverlayFileInterface(OpenDocuments::Snapshot documents)
      : documents_(std::move(documents)) {}

  platform::FileContent ReadFile(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  platform::WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;

 private:
  OpenDocuments::Snapshot documents_;
  platform::MemoryFileInterface written_;
  platform::DiskInterface disk_;
};
