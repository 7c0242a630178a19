#pragma once

#include <string>

namespace platform {

// What follows "file://" in a URI (its %XX escapes decoded, UTF-8) and the file path it names.
// On POSIX both are the same bytes; on Windows the path holds the name as wide_path.h tells,
// "/c:/help/a.txt" is "C:\help\a.txt" and "server/share/a.txt" (a URI with a host) is
// "\\server\share\a.txt".

// The file path of a URI's decoded path.
std::string FilePathOfUriPath(const std::string& uriPath);

// The decoded URI path of a file path, with the drive letter in lower case as editors write it.
std::string UriPathOfFilePath(const std::string& filePath);

// A file path that an editor's settings give in UTF-8, as the system names the file.
std::string FilePathOfUtf8(const std::string& utf8Path);

}  // namespace platform
