/*
 * Reads whole files and replaces files in one step. A write goes to a temporary file beside the
 * target, which is closed and only then moved over it, so a failed write leaves the old content in
 * place. Failures surface as LeafwrightError naming the target, not the temporary file.
 */
#include "text/file_io.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/file_system.h"
#include "text/error.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void CannotCreate(const std::string& path) {
  throw LeafwrightError("Cannot create file " + path);
}

[[noreturn]] void CannotWrite(const std::string& path) {
  throw LeafwrightError("Cannot write file " + path);
}

// A new file beside the target that no one else uses; "x" makes the creation fail rather than
// open a file that is there already.
std::pair<File, std::string> CreateTemporary(const std::string& path) {
  for (unsigned attempt = 0;; ++attempt) {
    std::string name = path + ".~" + std::to_string(attempt) + ".tmp";
    errno = 0;
    File file(std::fopen(name.c_str(), "wbx"));
    if (file) return {std::move(file), std::move(name)};
    // Only a name already taken is worth another try; any other error, or the name numbered 1000
    // being taken too, gives up.
    if (errno != EEXIST || attempt == 1000) CannotCreate(path);
  }
}

bool WriteAndClose(File file, std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0;
  // release() keeps the unique_ptr from closing the file a second time. The close comes first in
  // the condition so that it runs even after a failed write, and its own result counts because
  // buffered data may fail only then.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw LeafwrightError("Cannot open file " + path);
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  // A folder opens on some systems but gives a read error.
  if (std::ferror(file.get())) throw LeafwrightError("Cannot open file " + path);
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  auto [file, temporary] = CreateTemporary(path);
  if (!WriteAndClose(std::move(file), bytes)) {
    platform::RemoveFile(temporary);
    CannotWrite(path);
  }
  if (!platform::ReplaceFile(temporary, path)) {
    platform::RemoveFile(temporary);
    CannotCreate(path);
  }
}
