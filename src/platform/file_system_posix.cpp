/*
 * Implements the platform's file services with POSIX and Linux calls, keeping no state between
 * calls. Failures come back as false, an empty result or no value. The functions for output agree
 * on what may be replaced: ReplaceFile, HoldsBytes and ReplaceableFileStamp look at the name
 * itself with lstat and demand the owner's write bit. The plain queries use stat, which follows
 * links. ReplaceFile alone accepts a link as its target, so a linked output counts as not holding
 * the bytes and is written anew.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/compare.h"
#include "platform/file_system.h"

namespace platform {

const char* PathDelimiters() {
  return "/";
}

std::string ProgramFile() {
  std::vector<char> buffer(4096);
  while (true) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a long path without an error and adds no terminator. A result that fills the
    // buffer may therefore be incomplete, and the call is repeated with twice the room, 4096 then
    // 8192.
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string DefaultProgramFolderPath() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means only that the buffer is too small; any other error, such as a removed current
    // folder, gives an empty path.
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  const std::string folder = buffer.data();
  // The root folder is "/" already and must not become "//".
  return folder.ends_with('/') ? folder : folder + "/";
}

bool FileExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsDeviceOrPipe(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// A path ending in a slash gives its own length, an empty name: "a/b" gives 2 and "a/" gives 2 as
// well.
std::size_t FileNameStart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors say that the flag or the call is not supported. Others, such as EEXIST for a
  // taken name, are a real refusal and must not reach the fallback.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link fails on an existing name just the same.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  // Between link and unlink the file has both names. If the old one cannot be removed, the new one
  // is taken back so that a failed rename leaves things as they were.
  if (unlink(from.c_str()) == 0) return true;
  unlink(to.c_str());
  return false;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  struct stat status;
  // A missing target fails here and goes straight on to the rename, which then simply creates the
  // name.
  if (lstat(to.c_str(), &status) == 0) {
    // The mode bits decide, since a process of the super-user may write anything; a link is
    // replaced itself, never what it points to, but a device or a pipe must stay.
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) return false;
    if ((status.st_mode & S_IWUSR) == 0) return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

bool HoldsBytes(const std::string& path, std::string_view bytes) {
  struct stat status;
  // Comparing the size first settles most changed files without opening them.
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      (status.st_mode & S_IWUSR) == 0 || static_cast<std::size_t>(status.st_size) != bytes.size()) {
    return false;
  }
  // O_NOFOLLOW makes the open fail if a link has taken the name since lstat looked at it.
  const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (file < 0) return false;
  char buffer[1 << 16];
  std::size_t same = 0;
  while (same < bytes.size()) {
    // Asking for no more than what remains keeps memcmp inside `bytes`: 100000 bytes are read as
    // at most 65536 and then the rest. A read may return less, so `same` advances by what came.
    const ssize_t got = read(file, buffer, std::min(sizeof buffer, bytes.size() - same));
    // An end of file here means that the file shrank; `same` then stays short and the answer is
    // false.
    if (got <= 0 || std::memcmp(buffer, bytes.data() + same, static_cast<std::size_t>(got)) != 0) {
      break;
    }
    same += static_cast<std::size_t>(got);
  }
  // A file that grew meanwhile holds more than the bytes.
  const bool holds = same == bytes.size() && read(file, buffer, 1) == 0;
  close(file);
  return holds;
}

std::optional<FileStamp> ReplaceableFileStamp(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      (status.st_mode & S_IWUSR) == 0) {
    return std::nullopt;
  }
  // Seconds and nanoseconds are joined into one count of nanoseconds: 2 s and 5 ns give
  // 2000000005.
  return FileStamp{
      static_cast<std::uint64_t>(status.st_size),
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage) {
  struct stat status;
  // lstat counts a dangling link as an existing entry, so it has no variants either.
  if (lstat(path.c_str(), &status) == 0) return {};
  const std::size_t slash = path.rfind('/');
  // The folder keeps its slash, so folder plus entry name is a full path again. For a bare name it
  // stays empty, and "." is opened without appearing in the results.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  std::vector<std::string> variants;
  DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
  if (entries == nullptr) return variants;
  while (const dirent* entry = readdir(entries)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (TextEqualIgnoreCase(entryName, name, codePage)) variants.push_back(folder + entry->d_name);
  }
  closedir(entries);
  // readdir returns entries in no particular order; sorting makes the result the same on each run.
  std::sort(variants.begin(), variants.end());
  return variants;
}

void RemoveFile(const std::string& path) {
  unlink(path.c_str());
}

}  // namespace platform
