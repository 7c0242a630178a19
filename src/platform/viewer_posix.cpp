#include <spawn.h>
#include <unistd.h>

#include <vector>

#include "platform/viewer.h"

namespace platform {

std::string RegisteredViewerCommand() {
  return "xdg-open";
}

// The path is one argument whatever blanks or quotes it holds, and no shell reads it. The viewer
// is not waited for: the program ends right after, and the viewer lives on without it.
void StartViewer(const std::string& viewerCommand, const std::string& filePath) {
  std::string command = viewerCommand;
  std::string path = filePath;
  std::vector<char*> arguments{command.data(), path.data(), nullptr};
  pid_t viewer = 0;
  // A viewer that cannot be started is no error: the help is written all the same.
  posix_spawnp(&viewer, command.c_str(), nullptr, nullptr, arguments.data(), environ);
}

}  // namespace platform
