#include "text/file_uri.h"

#include <string_view>

#include "platform/file_system.h"
#include "platform/uri_path.h"
#include "text/byte_string.h"
#include "text/percent_encoding.h"

namespace {

constexpr std::string_view kScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
  if (!uri.starts_with(kScheme)) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // A file of this machine: no host, or "localhost".
  if (uri.starts_with(kLocalHost)) uri.remove_prefix(kLocalHost.size());
  if (!uri.starts_with('/')) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 &&
        HexValue(uri[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // The system would cut the path at a NUL and open another file than the one named.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return platform::FilePathOfUriPath(path);
}

std::string UriOfPath(const std::string& path) {
  return std::string(kScheme) + PercentEncoded(platform::UriPathOfFilePath(path));
}

// The last byte alone would take a double-byte character's trail byte for a backslash.
std::string FolderPath(std::string folder, const CodePage& codePage) {
  if (FolderPart(folder, codePage) != folder) folder += platform::PathDelimiters()[0];
  return folder;
}
