#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace platform {

// Paths as std::filesystem and the C library take them: the same bytes on POSIX; on Windows the
// system's UTF-16 name of the path (see wide_path.h), never a conversion of the C library's own.

std::filesystem::path SystemPath(const std::string& path);

// A name that std::filesystem gave, as a path.
std::string PathOfSystemPath(const std::filesystem::path& path);

// std::fopen of the path.
std::FILE* OpenFile(const std::string& path, const char* mode);

}  // namespace platform
