/*
 * Implements the platform's file services with the wide Windows API. Paths arrive as byte strings,
 * are widened by WideOfPath just before each system call, and come back through PathOfWide. No
 * state is kept, and failures are returned as false, an empty result or no value. ReplaceFile,
 * HoldsBytes and ReplaceableFileStamp all refuse folders and read-only files; the latter two also
 * refuse reparse points such as symbolic links, so those are not taken for unchanged outputs.
 */
#include <windows.h>
// The system names an API of its own so; the platform service keeps the plain name.
#undef ReplaceFile

#include <algorithm>
#include <cstring>

#include "platform/file_system.h"
#include "platform/wide_path.h"

namespace platform {

const char* PathDelimiters() {
  return "\\:";
}

std::string ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // When the buffer is too small the call fills it and returns its size, so only a smaller
    // length proves the path complete. Otherwise the buffer doubles, from 260 to 520 characters
    // and so on.
    if (length < path.size()) {
      path.resize(length);
      return PathOfWide(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string DefaultProgramFolderPath() {
  return ProgramFile();
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideOfPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsDeviceOrPipe(const std::string& path) {
  // An access of 0 asks for the file's properties only, with no right to read.
  // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened as well; it then reports a disk
  // type and gives false.
  const HANDLE handle = CreateFileW(WideOfPath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// Searches the wide form, where a trail byte cannot pass for a backslash, then converts the name
// back and subtracts its length in bytes. "dir\a.txt" has 9 bytes and the name 5, so the result is
// 4; a path ending in a delimiter gives its full length.
std::size_t FileNameStart(const std::string& path) {
  const std::wstring wide = WideOfPath(path);
  const std::size_t last = wide.find_last_of(L"\\/:");
  const std::string name = PathOfWide(last == std::wstring::npos ? wide : wide.substr(last + 1));
  if (path.ends_with(name)) return path.size() - name.size();
  // A path held in UTF-8, whose bytes of other characters are never a delimiter.
  const std::size_t delimiter = path.find_last_of("\\/:");
  return delimiter == std::string::npos ? 0 : delimiter + 1;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  // MoveFileW itself fails on an existing target, so no separate check is needed, which would
  // leave a gap for another program to create the name.
  return MoveFileW(WideOfPath(from).c_str(), WideOfPath(to).c_str()) != 0;
}

// MoveFileExW would replace a read-only file's name as readily as any other; a target that the
// user protected, or a folder, is refused instead.
bool ReplaceFile(const std::string& from, const std::string& to) {
  // A missing target has no attributes and passes on to the move.
  const DWORD attributes = GetFileAttributesW(WideOfPath(to).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return false;
  }
  // Write-through makes the call wait until the move has reached the disk. Copying is not allowed
  // by these flags, so a move to another volume fails.
  return MoveFileExW(WideOfPath(from).c_str(), WideOfPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool HoldsBytes(const std::string& path, std::string_view bytes) {
  const DWORD attributes = GetFileAttributesW(WideOfPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                     FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return false;
  }
  // Sharing for reading only means that the open fails while another program has the file open for
  // writing, and that none can start writing during the comparison. The size taken below therefore
  // stays valid to the end.
  const HANDLE file = CreateFileW(WideOfPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  // A size that differs clears `holds` at once, and the loop is skipped; an empty file with empty
  // `bytes` skips it too and counts as equal.
  bool holds = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) != 0 &&
               static_cast<unsigned long long>(size.QuadPart) == bytes.size();
  char buffer[1 << 16];
  std::size_t same = 0;
  while (holds && same < bytes.size()) {
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, bytes.size() - same));
    DWORD got = 0;
    // A successful read of 0 bytes is the end of the file. It must count as a mismatch, or the
    // loop would go round without advancing.
    holds = ::ReadFile(file, buffer, wanted, &got, nullptr) != 0 && got != 0 &&
            std::memcmp(buffer, bytes.data() + same, got) == 0;
    same += got;
  }
  CloseHandle(file);
  return holds;
}

std::optional<FileStamp> ReplaceableFileStamp(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExW(WideOfPath(path).c_str(), GetFileExInfoStandard, &data) == 0 ||
      (data.dwFileAttributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return std::nullopt;
  }
  const auto join = [](DWORD high, DWORD low) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return (static_cast<std::uint64_t>(high) << 32) | low;
  };
  // The time stays in FILETIME's unit of 100 nanoseconds, unlike the nanoseconds of the POSIX
  // stamp, so stamps from the two systems cannot be compared.
  return FileStamp{join(data.nFileSizeHigh, data.nFileSizeLow),
                   static_cast<std::int64_t>(join(data.ftLastWriteTime.dwHighDateTime,
                                                  data.ftLastWriteTime.dwLowDateTime))};
}

std::vector<std::string> CaseVariants(const std::string&, const CodePage&) {
  return {};
}

// A failure is not reported, so a caller cannot tell from this whether the file is gone.
void RemoveFile(const std::string& path) {
  DeleteFileW(WideOfPath(path).c_str());
}

}  // namespace platform
