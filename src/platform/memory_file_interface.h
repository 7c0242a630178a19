#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/file_interface.h"

namespace platform {

// Files held in memory, by path as given: for tests and fuzz targets, which need no disk. Folders
// need not be made; a path named as a folder can be neither read nor written, like a folder on
// disk.
class MemoryFileInterface : public FileInterface {
 public:
  void Put(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  void AddFolder(const std::string& path) { folders_.insert(path); }
  // The files by path, as the conversion left them.
  const std::map<std::string, std::string>& Files() const { return files_; }
  // The content of a file; empty when there is none.
  std::string Get(const std::string& path) const;

  FileContent ReadFile(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;

 private:
  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
};

}  // namespace platform
