#include <windows.h>

#include <algorithm>
#include <cctype>

#include "platform/text_encoding.h"
#include "platform/uri_path.h"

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

// The program opens files by their names in the ANSI code page; URIs carry UTF-8. A name that
// has no form in the code page stays as it is and is then not found.
std::string AnsiOfUtf8(const std::string& utf8) {
  return Utf8ToCodePage(static_cast<int>(GetACP()), utf8).value_or(utf8);
}

std::string Utf8OfAnsi(const std::string& ansi) {
  return CodePageToUtf8(static_cast<int>(GetACP()), ansi).value_or(ansi);
}

}  // namespace

std::string FilePathOfUriPath(const std::string& uriPath) {
  const std::string path = AnsiOfUtf8(uriPath);
  if (path.starts_with('/')) {
    const std::string rest = path.substr(1);
    return WithSlashesAs(StartsWithDrive(rest) ? rest : path, '/', '\\');
  }
  return "\\\\" + WithSlashesAs(path, '/', '\\');  // a host: a share on the network
}

std::string UriPathOfFilePath(const std::string& filePath) {
  std::string path = WithSlashesAs(Utf8OfAnsi(filePath), '\\', '/');
  if (path.starts_with("//")) return path.substr(2);
  if (StartsWithDrive(path)) {
    path[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    return '/' + path;
  }
  return path;
}

std::string FilePathOfUtf8(const std::string& utf8Path) {
  return AnsiOfUtf8(utf8Path);
}

}  // namespace platform
