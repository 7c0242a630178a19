/*
 * Sends paths through the UTF-16 conversions of wide_path.h, so that std::filesystem and _wfopen
 * get the system's own name.
 */
#include <string_view>

#include "platform/system_path.h"
#include "platform/wide_path.h"

namespace platform {

std::filesystem::path SystemPath(const std::string& path) {
  return WideOfPath(path);
}

std::string PathOfSystemPath(const std::filesystem::path& path) {
  return PathOfWide(path.native());
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  const std::string_view narrow(mode);
  // The mode is widened char by char, which suits ASCII.
  return _wfopen(WideOfPath(path).c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

}  // namespace platform
