/*
 * Returns the input unchanged in all three functions, as a POSIX path is just its bytes.
 */
#include "platform/uri_path.h"

namespace platform {

std::string FilePathOfUriPath(const std::string& uriPath) {
  return uriPath;
}

std::string UriPathOfFilePath(const std::string& filePath) {
  return filePath;
}

std::string FilePathOfUtf8(const std::string& utf8Path) {
  return utf8Path;
}

}  // namespace platform
