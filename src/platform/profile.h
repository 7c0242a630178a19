#pragma once

#include <memory>
#include <string>

namespace platform {

// GetPrivateProfileStringA with a 2048-byte buffer: section and key compared ignoring case, a
// value up to 2047 bytes, the default for a missing file, section or key.
std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& defaultValue);

// One INI file opened for a run of reads, as the host's INI reader object holds it: each read
// answers as ReadProfileString does, but the file is read only once, so that reading every key
// of a long file stays linear in its size.
class ProfileReader {
 public:
  explicit ProfileReader(const std::string& path);
  ~ProfileReader();
  ProfileReader(const ProfileReader&) = delete;
  ProfileReader& operator=(const ProfileReader&) = delete;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

 private:
  struct File;
  std::unique_ptr<File> file_;
};

}  // namespace platform
