#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ansi_code_page.h"

namespace platform {

// The path delimiters of this platform ("/" on POSIX; "\" and ":" on Windows).
const char* PathDelimiters();

// The full path of the running program's own file.
std::string ProgramFile();

// A path whose folder is the program folder when the command line names none. On Windows it is the
// program's own file, which sits in the host's folder; on POSIX systems a tool installed in a bin
// folder keeps no data beside itself, so it is the current folder, ending with a delimiter.
std::string DefaultProgramFolderPath();

// True for an existing file, false for a folder or a missing name.
bool FileExists(const std::string& path);

// True for a name that is neither a file nor a folder: a device or a pipe, which a read would wait
// on or never finish.
bool IsDeviceOrPipe(const std::string& path);

// Where the last part of a path starts: after its last delimiter as the system reads the path,
// where the trail byte of a double-byte character is no delimiter, even when it is "\".
std::size_t FileNameStart(const std::string& path);

// A rename that never replaces an existing file, as MoveFileA; false when it fails.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Renames `from` over `to` in one step, for atomic output writes; false when `to` cannot be
// replaced (a folder, a write-protected file, a device or a pipe).
bool ReplaceFile(const std::string& from, const std::string& to);

// True when `path` is a plain file that ReplaceFile would replace (no link, not write-protected)
// and its bytes are `bytes`: writing them again would change nothing. False at the first byte
// that differs, or when the file cannot be read.
bool HoldsBytes(const std::string& path, std::string_view bytes);

// What one look at a file tells without reading it: enough to notice that it changed since.
struct FileStamp {
  std::uint64_t Size = 0;
  // In the system's own unit and epoch; compared only with stamps of the same system.
  std::int64_t ModifiedTime = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of a plain file that ReplaceFile would replace (no link, not write-protected), as
// HoldsBytes demands of it; none for any other path.
std::optional<FileStamp> ReplaceableFileStamp(const std::string& path);

// The entries of a missing path's folder whose names equal its last part ignoring case, as the
// code page's comparison has it, each as the folder and its name: the files Windows would open for
// the path. None when the path names an entry itself, and none on Windows, whose own lookup of
// names ignores case.
std::vector<std::string> CaseVariants(const std::string& path, const CodePage& codePage);

// Removes a file; used only for our own temporary files.
void RemoveFile(const std::string& path);

}  // namespace platform
