#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The bytes of a file as they stand on disk; empty when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
// Files inside are written and read as raw bytes, never translated.
class TempFolder {
 public:
  TempFolder();  // throws std::runtime_error when no folder can be made
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder without a trailing delimiter.
  const std::filesystem::path& Path() const { return path_; }
  // The folder with its trailing "/", as the converter takes output folders.
  std::string Folder() const { return path_.string() + "/"; }
  std::string PathOf(const std::string& name) const { return Folder() + name; }

  // Writes `bytes` to `name`, making the folders on its way; throws std::runtime_error when the
  // file cannot be written. Returns the file's path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const { return ReadFile(PathOf(name)); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
