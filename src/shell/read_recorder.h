#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_interface.h"

// Passes a run's file accesses on and remembers the files that the run read or looked for: those
// whose change calls for the next run. A file the run writes itself is never one of them, so that
// its own output cannot start a rebuild, whatever the sources name.
class ReadRecorder : public platform::FileInterface {
 public:
  explicit ReadRecorder(platform::FileInterface& files) : files_(files) {}

  platform::FileContent ReadFile(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  platform::WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;
  std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage) override;

  // In the order of the first access, each once.
  std::vector<std::string> FilesRead() const;

 private:
  void Note(const std::string& path);

  platform::FileInterface& files_;
  std::vector<std::string> read_;
  std::set<std::string> seen_;
  std::set<std::string> written_;
};
