#include <windows.h>

#include <cstdio>

#include "platform/command_line.h"
#include "platform/command_line_split.h"

namespace platform {
namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Windows starts a GUI program without standard handles unless they were redirected. Started from
// a console, the program writes its output, progress and errors there; a handle that was
// redirected (to a file, a pipe) stays as it is, so "> log.txt" alone keeps the errors on screen.
void ConnectParentConsole() {
  const bool output = HasHandle(STD_OUTPUT_HANDLE);
  const bool error = HasHandle(STD_ERROR_HANDLE);
  if (output && error) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::FILE* ignored = nullptr;
  if (!output) ignored = std::freopen("CONOUT$", "w", stdout);
  if (!error) ignored = std::freopen("CONOUT$", "w", stderr);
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
