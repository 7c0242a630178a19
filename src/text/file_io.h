#pragma once

#include <string>
#include <string_view>

// The whole content of a file; raises "Cannot open file %s".
std::string ReadFileBytes(const std::string& path);

// Writes to a temporary file beside the target and renames it over the target, so that a failed
// write never leaves a truncated file where the old one stood. Raises "Cannot create file %s" when
// the target cannot be created or replaced, "Cannot write file %s" when a write fails.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
