#pragma once

#include <string>

namespace platform {

// A path as files held in memory are keyed by: "help/../other/a.txt" names the file "other/a.txt".
std::string PlainPath(const std::string& path);

// A folder's plain form, ending with a delimiter unless it is the current folder (""): that of a
// path inside it, without the name.
std::string PlainFolderPath(const std::string& folder);

}  // namespace platform
