#pragma once

#include <string>

// "file://" URIs as editors send them, and the paths they name.

// The path of a "file://" URI, its %XX escapes decoded; empty for another scheme.
std::string PathOfUri(const std::string& uri);

// The "file://" URI of an absolute path, every byte outside the unreserved set escaped.
std::string UriOfPath(const std::string& path);
