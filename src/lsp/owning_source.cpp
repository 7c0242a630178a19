/*
 * Finds the source that includes a given file by trying the files of its folder, then of each
 * folder above, and returning the first that matches. Reads go through a wrapper that counts files
 * and bytes over the whole search, so all candidates and their includes share one budget. Without
 * a match, or once the budget is spent, the file itself is the answer.
 */
#include "lsp/owning_source.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "lsp/help_outline.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/system_path.h"
#include "text/file_uri.h"

namespace {

namespace fs = std::filesystem;

// What the search may read: the start of each file, within a budget for the whole search.
constexpr std::size_t kFileStart = std::size_t{1} << 20;
// Reads that reach the 1 MiB cut spend this after 32 files; with small files the count below runs
// out first.
constexpr std::size_t kSearchBytes = std::size_t{32} << 20;
constexpr int kSearchFiles = 2000;

// The added "/" makes "/proc" itself match but not "/process"; normalizing first turns
// "/tmp/../proc/1" into "/proc/1".
bool InSystemFolder(const std::string& path) {
  const std::string normal =
      platform::PathOfSystemPath(platform::SystemPath(path).lexically_normal()) + "/";
  constexpr std::array<std::string_view, 3> kFolders = {"/proc/", "/sys/", "/dev/"};
  return std::any_of(kFolders.begin(), kFolders.end(),
                     [&](std::string_view folder) { return normal.starts_with(folder); });
}

// Reads through another file interface, each file cut to its start, until the budget is spent;
// then every file reads as missing. Writes nothing.
class BoundedReads : public platform::FileInterface {
 public:
  explicit BoundedReads(platform::FileInterface& below) : below_(below) {}

  bool Exhausted() const { return filesLeft_ <= 0 || bytesLeft_ == 0; }

  platform::FileContent ReadFile(const std::string& path) override {
    if (Exhausted() || InSystemFolder(path)) return {{}, platform::kFileNotFound};
    --filesLeft_;
    platform::FileContent content = below_.ReadStart(path, std::min(kFileStart, bytesLeft_));
    // The min keeps the unsigned count from wrapping below zero, which would reopen the budget.
    bytesLeft_ -= std::min(bytesLeft_, content.Bytes.size());
    return content;
  }
  bool FileExists(const std::string& path) override {
    return !InSystemFolder(path) && below_.FileExists(path);
  }
  platform::WriteResult WriteFile(const std::string&, std::string_view) override {
    return platform::WriteResult::CannotCreate;
  }
  bool RenameNoReplace(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> FileNames(const std::string& folder) override {
    if (InSystemFolder(folder)) return {};
    return below_.FileNames(folder);
  }

 private:
  platform::FileInterface& below_;
  int filesLeft_ = kSearchFiles;
  std::size_t bytesLeft_ = kSearchBytes;
};

bool Includes(platform::FileInterface& files, const std::string& candidate, const std::string& path,
              const CodePage& codePage) {
  const std::vector<std::string> helpFiles = HelpFilesOf(files, candidate, codePage);
  for (std::size_t i = 1; i < helpFiles.size(); ++i) {
    // Only the included file is normalized, so `path` must arrive in normal form to compare equal.
    if (platform::SystemPath(helpFiles[i]).lexically_normal() == platform::SystemPath(path)) {
      return true;
    }
  }
  return false;
}

// The folder's path ending with a delimiter, also for the root.
std::string WithDelimiter(const fs::path& folder, const CodePage& codePage) {
  const std::string text = platform::PathOfSystemPath(folder);
  return text.empty() ? std::string(1, platform::PathDelimiters()[0]) : FolderPath(text, codePage);
}

}  // namespace

std::string OwningSource(platform::FileInterface& files, const std::string& path,
                         const std::string& workspaceFolder, const CodePage& codePage) {
  if (InSystemFolder(path)) return path;
  BoundedReads reads(files);
  for (fs::path folder = platform::SystemPath(path).parent_path();; folder = folder.parent_path()) {
    const std::string prefix = WithDelimiter(folder, codePage);
    for (const std::string& name : reads.FileNames(prefix)) {
      const std::string candidate = prefix + name;
      if (candidate != path && Includes(reads, candidate, path, codePage)) return candidate;
      // Checked after the candidate, so a match found with the last of the budget still counts.
      if (reads.Exhausted()) return path;
    }
    // Up to the workspace folder, never above it.
    const fs::path parent = folder.parent_path();
    // With the workspace "/w/", a search from "/w/a" goes on to "/w" and ends there, since "/"
    // lacks the prefix. The workspace must end with a delimiter, or "/w" would also admit
    // "/work/". With none given, only the file's own folder is searched; the root is its own
    // parent, which ends the loop.
    if (workspaceFolder.empty() || parent == folder ||
        !WithDelimiter(parent, codePage).starts_with(workspaceFolder)) {
      break;
    }
  }
  return path;
}
