/*
 * Wraps another file interface: reads, lookups and listings pass straight through, while
 * successful writes and renames also feed the list of changed paths that TakeChanged hands over
 * and empties.
 */
#include "preview/output_changes.h"

#include <functional>
#include <utility>

platform::FileContent OutputChanges::ReadFile(const std::string& path) {
  return files_.ReadFile(path);
}

bool OutputChanges::FileExists(const std::string& path) {
  return files_.FileExists(path);
}

platform::WriteResult OutputChanges::WriteFile(const std::string& path, std::string_view bytes) {
  const platform::WriteResult result = files_.WriteFile(path, bytes);
  if (result != platform::WriteResult::Written) return result;
  const std::size_t hash = std::hash<std::string_view>{}(bytes);
  // try_emplace leaves a known hash alone, so `known` still holds the previous one: writing "a",
  // "a", "b" to one path notes it once, at the third write.
  const auto [known, first] = written_.try_emplace(path, hash);
  if (!first && known->second != hash) {
    known->second = hash;
    NoteChanged(path);
  }
  return result;
}

bool OutputChanges::RenameNoReplace(const std::string& from, const std::string& to) {
  if (!files_.RenameNoReplace(from, to)) return false;
  NoteChanged(from);
  NoteChanged(to);
  return true;
}

std::vector<std::string> OutputChanges::FileNames(const std::string& folder) {
  return files_.FileNames(folder);
}

std::vector<std::string> OutputChanges::TakeChanged() {
  // Emptied together with the list, or a path still in the set would not be listed again.
  changedSet_.clear();
  return std::exchange(changed_, {});
}

void OutputChanges::NoteChanged(const std::string& path) {
  if (changedSet_.insert(path).second) changed_.push_back(path);
}
