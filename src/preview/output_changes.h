#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_interface.h"

// Passes a run's file accesses on and tells which files the run changed: those it wrote with
// other bytes than the last run did, and those it renamed. The first run of a file only notes
// its bytes, since no browser has seen an older one. Kept from run to run.
class OutputChanges : public platform::FileInterface {
 public:
  explicit OutputChanges(platform::FileInterface& files) : files_(files) {}

  platform::FileContent ReadFile(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  platform::WriteResult WriteFile(const std::string& path, std::string_view bytes) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  std::vector<std::string> FileNames(const std::string& folder) override;

  // The files changed since the last call, in the order of their first change, each once.
  std::vector<std::string> TakeChanged();

 private:
  void NoteChanged(const std::string& path);

  platform::FileInterface& files_;
  std::unordered_map<std::string, std::size_t> written_;  // path -> hash of its last bytes
  std::vector<std::string> changed_;
  std::unordered_set<std::string> changedSet_;
};
