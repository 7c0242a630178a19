#pragma once

#include <string>

namespace platform {

// The folder of the installed author's guide, ending with a path delimiter, found from the running
// program wherever it was installed: under the documentation folder of the program's POSIX
// prefix, and beside the program on Windows, where the README and the examples sit in the
// program's own folder.
std::string InstalledGuideFolder();

}  // namespace platform
