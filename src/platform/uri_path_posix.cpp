#include "platform/uri_path.h"

namespace platform {

std::string FilePathOfUriPath(const std::string& uriPath) {
  return uriPath;
}

std::string UriPathOfFilePath(const std::string& filePath) {
  return filePath;
}

}  // namespace platform
