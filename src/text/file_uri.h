#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ansi_code_page.h"

// "file://" URIs as editors send them, and the paths they name in the system's form.

// The absolute path of a "file://" URI of this machine, its %XX escapes decoded; none for another
// scheme, another host, or a path that holds a NUL.
std::optional<std::string> PathOfUri(std::string_view uri);

// The "file://" URI of an absolute path, every byte outside the unreserved set escaped.
std::string UriOfPath(const std::string& path);

// A folder's path ending with a path delimiter, as names are joined to it; empty stays empty.
std::string FolderPath(std::string folder, const CodePage& codePage);
