#include <windows.h>

#include <cstdio>

#include "platform/command_line.h"
#include "platform/command_line_split.h"
#include "platform/wide_path.h"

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
// before anything is written. The wide command line keeps every name as the user typed it, where
// the ANSI one would have put a look-alike ("Lukasz") for a letter outside the code page; the
// splitting rules look at quotes, backslashes and blanks only, which UTF-16 and the path's own
// form agree on.
std::vector<std::string> ProgramArguments(int, char**) {
  ConnectParentConsole();
  std::vector<std::string> items;
  for (const std::string& item : SplitCommandLine(Utf8OfWide(GetCommandLineW()))) {
    items.push_back(PathOfUtf8(item));
  }
  if (!items.empty()) items.erase(items.begin());
  return items;
}

}  // namespace platform
