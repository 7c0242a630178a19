#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/code_page.h"
#include "platform/profile.h"
#include "platform/profile_entries.h"

namespace platform {

namespace {

// The bytes of the file; none when it is no file that can be opened (a folder, for one), which
// the service treats as a missing file.
std::string FileBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& defaultValue) {
  return ProfileEntries(FileBytes(path), CodePageOf(SystemAnsiCodePage()))
      .ReadString(section, key, defaultValue);
}

}  // namespace platform
