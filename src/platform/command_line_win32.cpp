#include <windows.h>

#include <cstdio>

#include "platform/command_line.h"
#include "platform/command_line_split.h"

namespace platform {
namespace {

// Windows starts a GUI program without standard handles. Started from a console, the program
// writes its progress and errors there too; handles that were redirected stay as they are.
void ConnectParentConsole() {
  const HANDLE output = GetStdHandle(STD_ERROR_HANDLE);
  if (output != nullptr && output != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::FILE* ignored = nullptr;
  ignored = std::freopen("CONOUT$", "w", stdout);
  ignored = std::freopen("CONOUT$", "w", stderr);
  (void)ignored;
}

}  // namespace

// The command line is the first thing main() asks of the system, so the console is joined here,
// before anything is written.
std::vector<std::string> ProgramArguments(int, char**) {
  ConnectParentConsole();
  std::vector<std::string> items = SplitCommandLine(GetCommandLineA());
  if (!items.empty()) items.erase(items.begin());
  return items;
}

}  // namespace platform
