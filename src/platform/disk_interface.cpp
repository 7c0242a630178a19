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

// Writes the bytes into a temporary file and renames it over `path`. `stamp` gets the stamp of
// the file as written, taken before the rename so that it is never someone else's later write.
WriteResult ReplaceWithBytes(const std::string& path, std::string_view bytes,
                             std::optional<FileStamp>& stamp) {
  auto temporary = CreateTemporary(path);
  if (!temporary) return WriteResult::CannotCreate;
  auto& [file, name] = *temporary;
  if (!WriteAndClose(std::move(file), bytes)) {
    RemoveFile(name);
    return WriteResult::CannotWrite;
  }
  stamp = ReplaceableFileStamp(name);
  if (!ReplaceFile(name, path)) {
    RemoveFile(name);
    return WriteResult::CannotCreate;
  }
  return WriteResult::Written;
}

// Once per folder and run: a listing, and only names of the writer's own pattern removed.
void RemoveLeftTemporaries(const std::string& folder) {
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

DiskInterface::FolderOutputs& DiskInterface::OutputsOf(const std::string& folder) {
  const auto [found, added] = folders_.try_emplace(folder);
  FolderOutputs& outputs = found->second;
  if (!added) return outputs;
  RemoveLeftTemporaries(folder);
  const std::string recordPath = folder + std::string(kOutputRecordName);
  if (const std::optional<FileStamp> stamp = ReplaceableFileStamp(recordPath)) {
    FileContent record = ReadFile(recordPath);
    outputs.Saved = OutputRecord::Parse(record.Bytes, stamp->ModifiedTime);
    outputs.SavedText = std::move(record.Bytes);
  }
  return outputs;
}

// One look at the file, and a read only when the record cannot tell.
bool DiskInterface::HoldsAlready(FolderOutputs& outputs, const std::string& path,
                                 const std::string& name, std::string_view bytes,
                                 std::uint64_t hash) {
  using Verdict = OutputRecord::Verdict;
  const std::optional<FileStamp> stamp = ReplaceableFileStamp(path);
  Verdict verdict = outputs.Written.Compare(name, stamp, bytes.size(), hash);
  if (verdict == Verdict::Unknown) verdict = outputs.Saved.Compare(name, stamp, bytes.size(), hash);
  const bool holds =
      verdict == Verdict::Holds || (verdict == Verdict::Unknown && stamp &&
                                    stamp->Size == bytes.size() && HoldsBytes(path, bytes));
  if (holds) outputs.Written.Put(name, {hash, *stamp});
  return holds;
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
  const std::size_t nameStart = FileNameStart(path);
  FolderOutputs& outputs = OutputsOf(path.substr(0, nameStart));
  const std::string name = path.substr(nameStart);
  if (name == kOutputRecordName) outputs.NameTaken = true;
  const std::uint64_t hash = OutputHash(bytes);
  // A file that already holds the bytes keeps its time: a rebuild then touches only what changed,
  // and whatever watches the folder sees only those.
  if (HoldsAlready(outputs, path, name, bytes, hash)) return WriteResult::Written;
  std::optional<FileStamp> stamp;
  const WriteResult result = ReplaceWithBytes(path, bytes, stamp);
  if (result == WriteResult::Written && stamp) outputs.Written.Put(name, {hash, *stamp});
  return result;
}

void DiskInterface::SaveOutputRecords() {
  for (auto& [folder, outputs] : folders_) {
    if (outputs.Written.Empty() || outputs.NameTaken) continue;
    std::string text = outputs.Written.Text();
    if (text != outputs.SavedText) {
      std::optional<FileStamp> stamp;
      if (ReplaceWithBytes(folder + std::string(kOutputRecordName), text, stamp) !=
              WriteResult::Written ||
          !stamp) {
        continue;
      }
      outputs.Saved = OutputRecord::Parse(text, stamp->ModifiedTime);
      outputs.SavedText = std::move(text);
    }
    outputs.Written = OutputRecord();
  }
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
