#include <algorithm>
#include <cctype>

#include "platform/uri_path.h"
#include "platform/wide_path.h"

namespace platform {
namespace {

bool IsDriveLetter(char letter) {
  return std::isalpha(static_cast<unsigned char>(letter)) != 0;
}

// "c:" and what follows, as in "c:\help" (or "c:/help").
bool StartsWithDrive(const std::string& path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':';
}

std::string WithSlashesAs(std::string path, char from, char to) {
  std::replace(path.begin(), path.end(), from, to);
  return path;
}

}  // namespace

// Editors write the drive letter in either case ("file:///C:/", "file:///c%3A/"); the path takes
// the system's upper case, so that one file has one path whatever form named it.
std::string FilePathOfUriPath(const std::string& uriPath) {
  std::string path = PathOfUtf8(uriPath);
  if (!path.starts_with('/')) return "\\\\" + WithSlashesAs(path, '/', '\\');  // a network share
  if (path.size() > 1 && StartsWithDrive(path.substr(1))) {
    path.erase(0, 1);
    path[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  }
  return WithSlashesAs(path, '/', '\\');
}

std::string UriPathOfFilePath(const std::string& filePath) {
  std::string path = WithSlashesAs(Utf8OfPath(filePath), '\\', '/');
  if (path.starts_with("//")) return path.substr(2);
  if (StartsWithDrive(path)) {
    path[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    return '/' + path;
  }
  return path;
}

std::string FilePathOfUtf8(const std::string& utf8Path) {
  return PathOfUtf8(utf8Path);
}

}  // namespace platform
