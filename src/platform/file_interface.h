#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ansi_code_page.h"

namespace platform {

// What a read gives: the whole content, or the system error code of the failure (see
// io_error.h); ErrorCode is 0 when the file was read.
struct FileContent {
  std::string Bytes;
  int ErrorCode = 0;

  bool WasRead() const { return ErrorCode == 0; }
};

enum class WriteResult { Written, CannotCreate, CannotWrite };

// Interface for accessing the files of a conversion. Abstract so that a run can work on files in
// memory (tests, fuzz targets, an editor's unsaved buffers) or be watched for what it reads.
class FileInterface {
 public:
  virtual ~FileInterface() = default;

  virtual FileContent ReadFile(const std::string& path) = 0;

  // At most the first `limit` bytes of a file: a search that looks at many files must not read a
  // huge one whole.
  virtual FileContent ReadStart(const std::string& path, std::size_t limit) {
    FileContent content = ReadFile(path);
    if (content.Bytes.size() > limit) content.Bytes.resize(limit);
    return content;
  }

  // True for an existing file, false for a folder or a missing name.
  virtual bool FileExists(const std::string& path) = 0;

  // Writes the whole file or leaves the old one where it stood; never a truncated file.
  virtual WriteResult WriteFile(const std::string& path, std::string_view bytes) = 0;

  // A rename that never replaces an existing file; false when it fails.
  virtual bool RenameNoReplace(const std::string& from, const std::string& to) = 0;

  // The names of the files directly in a folder ("" is the current one), for the checks that say
  // which name was meant; none when the folder cannot be read.
  virtual std::vector<std::string> FileNames(const std::string& folder) = 0;

  // What Windows would open for a missing path whose name differs only in case: see
  // platform::CaseVariants. Files kept in memory are found by their exact names only.
  virtual std::vector<std::string> CaseVariants(const std::string&, const CodePage&) { return {}; }
};

}  // namespace platform
