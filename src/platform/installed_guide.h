#pragma once

#include <string>

namespace platform {

// The folder of the installed author's guide, ending with a path delimiter: under the
// documentation folder of a POSIX installation, and beside the program on Windows, where the
// README and the examples sit in the program's own folder.
std::string InstalledGuideFolder();

}  // namespace platform
