#include "platform/disk_interface.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/system_path.h"

namespace platform {

namespace {

constexpr std::string_view kTemporaryMark = ".~";
constexpr std::string_view kTemporaryEnd = ".tmp";
// A temporary file this old belongs to no write in progress, which takes milliseconds.
constexpr std::chrono::minutes kLeftAfter{1};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A new file beside the target that no one else uses; "x" makes the creation fail rather than
// open a file that is there already.
std::optional<std::pair<File, std::string>> CreateTemporary(const std::string& path) {
  for (unsigned attempt = 0;; ++attempt) {
    std::string name =
        path + std::string(kTemporaryMark) + std::to_string(attempt) + std::string(kTemporaryEnd);
    errno = 0;
    File file(OpenFile(name, "wbx"));
    if (file) return std::pair{std::move(file), std::move(name)};
    if (errno != EEXIST || attempt == 1000) return std::nullopt;
  }
}

bool WriteAndClose(File file, std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0;
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
  if (!name.ends_with(kTemporaryEnd)) return false;
  name.remove_suffix(kTemporaryEnd.size());
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view number = name.substr(mark + kTemporaryMark.size());
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// Once per folder and run: a listing, and only names of the writer's own pattern removed.
void DiskInterface::RemoveLeftTemporaries(const std::string& path) {
  const std::string folder = path.substr(0, path.find_last_of("/\\") + 1);
  if (!sweptFolders_.insert(folder).second) return;
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::error_code entryError;
    if (!IsTemporaryFileName(entries->path().filename().string()) ||
        !entries->is_regular_file(entryError)) {
      continue;
    }
    const auto written = entries->last_write_time(entryError);
    if (!entryError && now - written > kLeftAfter) RemoveFile(entries->path().string());
  }
}

FileContent DiskInterface::ReadFile(const std::string& path) {
  return ReadStart(path, std::string::npos);
}

FileContent DiskInterface::ReadStart(const std::string& path, std::size_t limit) {
  // A device or a pipe could be read without end or wait for a writer: it counts as missing.
  if (IsDeviceOrPipe(path)) return {{}, kFileNotFound};
  errno = 0;
  File file(OpenFile(path, "rb"));
  if (!file) return {{}, IoErrorCode(errno)};
  FileContent content;
  std::string& bytes = content.Bytes;
  // One read of the size the file has (up to the limit), not a string that grows and is copied
  // at each doubling; what a writer adds meanwhile is read on in pieces.
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(SystemPath(path), sizeError);
  if (!sizeError) {
    bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  }
  char buffer[1 << 16];
  std::size_t got;
  while (bytes.size() < limit &&
         (got = std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes.size()), file.get())) >
             0) {
    bytes.append(buffer, got);
  }
  // A folder opens on some systems but gives a read error.
  if (std::ferror(file.get())) return {{}, IoErrorCode(errno)};
  return content;
}

bool DiskInterface::FileExists(const std::string& path) {
  return platform::FileExists(path);
}

WriteResult DiskInterface::WriteFile(const std::string& path, std::string_view bytes) {
  RemoveLeftTemporaries(path);
  // A file that already holds the bytes keeps its time: a rebuild then touches only what changed,
  // and whatever watches the folder sees only those.
  if (HoldsBytes(path, bytes)) return WriteResult::Written;
  auto temporary = CreateTemporary(path);
  if (!temporary) return WriteResult::CannotCreate;
  auto& [file, name] = *temporary;
  if (!WriteAndClose(std::move(file), bytes)) {
    RemoveFile(name);
    return WriteResult::CannotWrite;
  }
  if (!ReplaceFile(name, path)) {
    RemoveFile(name);
    return WriteResult::CannotCreate;
  }
  return WriteResult::Written;
}

bool DiskInterface::RenameNoReplace(const std::string& from, const std::string& to) {
  return platform::RenameNoReplace(from, to);
}

std::vector<std::string> DiskInterface::FileNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(SystemPath(folder.empty() ? "." : folder), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (entries->is_regular_file(error))
      names.push_back(PathOfSystemPath(entries->path().filename()));
  }
  return names;
}

std::vector<std::string> DiskInterface::CaseVariants(const std::string& path,
                                                     const CodePage& codePage) {
  return platform::CaseVariants(path, codePage);
}

}  // namespace platform
