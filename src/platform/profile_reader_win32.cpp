#include "platform/profile.h"

namespace platform {

// The system's profile-string service keeps the file cached itself: each read goes to it.
struct ProfileReader::File {
  std::string Path;
};

ProfileReader::ProfileReader(const std::string& path) : file_(std::make_unique<File>(File{path})) {}

ProfileReader::~ProfileReader() = default;

std::string ProfileReader::ReadString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const {
  return ReadProfileString(file_->Path, section, key, defaultValue);
}

}  // namespace platform
