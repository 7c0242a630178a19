// Stand-ins for the world around the program in the end-to-end run under Wine:
//   window_tool help-window TITLE [RELEASE_FILE]  a top-level window with that title; with a
//                                                 release file it ignores WM_CLOSE and goes only
//                                                 once that file exists
//   window_tool wait-window TITLE                 waits (at most 30 s) until such a window exists
//   window_tool viewer ...                        the registered viewer: appends its command line
//                                                 and whether a help window was open to the file
//                                                 named by LEAFWRIGHT_VIEWER_LOG
//   window_tool error-box CAPTION TEXT_FILE       waits for the message box with that caption,
//                                                 writes its text to the file and closes it
//   window_tool console STOP_FILE COMMAND...      runs the command as if typed in a console, its
//                                                 output going where the tool's goes; once the
//                                                 stop file exists, presses Ctrl+C there; ends
//                                                 with the command's exit status
//   window_tool console-screen SCREEN_FILE COMMAND...  runs the command in a console of its own
//                                                 and writes what that console shows once it has
//                                                 ended to the file, line by line; ends with the
//                                                 command's exit status
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr DWORD kPatienceMs = 30000;
constexpr UINT_PTR kReleaseTimer = 1;

const char* releaseFile = nullptr;

bool Exists(const char* path) {
  return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

LRESULT CALLBACK HelpWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (releaseFile == nullptr) DestroyWindow(window);
      return 0;
    case WM_TIMER:
      if (Exists(releaseFile)) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

int RunHelpWindow(const char* title) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = HelpWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "StandInHelpWindow";
  RegisterClassA(&windowClass);
  const HWND window =
      CreateWindowExA(0, windowClass.lpszClassName, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                      nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) return 1;
  if (releaseFile != nullptr) SetTimer(window, kReleaseTimer, 100, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

HWND WaitForWindow(const char* className, const char* title) {
  for (DWORD waited = 0; waited < kPatienceMs; waited += 100) {
    if (const HWND window = FindWindowA(className, title)) return window;
    Sleep(100);
  }
  return nullptr;
}

BOOL CALLBACK CountHelpWindow(HWND window, LPARAM count) {
  char title[256];
  const int length = GetWindowTextA(window, title, sizeof title);
  if (std::string_view(title, length > 0 ? length : 0).find("Quoravel Help") !=
      std::string_view::npos) {
    ++*reinterpret_cast<int*>(count);
  }
  return TRUE;
}

int RecordViewerStart() {
  int helpWindows = 0;
  EnumWindows(CountHelpWindow, reinterpret_cast<LPARAM>(&helpWindows));
  char logPath[MAX_PATH];
  if (GetEnvironmentVariableA("LEAFWRIGHT_VIEWER_LOG", logPath, sizeof logPath) == 0) return 1;
  std::FILE* log = std::fopen(logPath, "ab");
  if (log == nullptr) return 1;
  std::fprintf(log, "%s\nhelp windows: %d\n", GetCommandLineA(), helpWindows);
  return std::fclose(log) == 0 ? 0 : 1;
}

BOOL CALLBACK KeepLongestStaticText(HWND child, LPARAM text) {
  char className[32];
  char buffer[1024];
  GetClassNameA(child, className, sizeof className);
  const int length = GetWindowTextA(child, buffer, sizeof buffer);
  auto* longest = reinterpret_cast<std::string*>(text);
  if (lstrcmpiA(className, "Static") == 0 && length > static_cast<int>(longest->size())) {
    longest->assign(buffer, length);
  }
  return TRUE;
}

int CloseErrorBox(const char* caption, const char* textFile) {
  const HWND box = WaitForWindow("#32770", caption);
  if (box == nullptr) return 1;
  std::string text;
  EnumChildWindows(box, KeepLongestStaticText, reinterpret_cast<LPARAM>(&text));
  std::FILE* out = std::fopen(textFile, "wb");
  if (out == nullptr) return 1;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return 0;
}

BOOL WINAPI OutlastCtrlC(DWORD) {
  return TRUE;
}

// The part of the tool's own command line after its first `skipped` arguments, as it was given.
const char* CommandLineAfter(int skipped) {
  const char* rest = GetCommandLineA();
  for (int argument = 0; argument < skipped; ++argument) {
    bool quoted = false;
    for (; *rest != '\0' && (quoted || (*rest != ' ' && *rest != '\t')); ++rest) {
      if (*rest == '"') quoted = !quoted;
    }
    while (*rest == ' ' || *rest == '\t') ++rest;
  }
  return rest;
}

HANDLE Inheritable(DWORD standardHandle) {
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetStdHandle(standardHandle), GetCurrentProcess(), &copy, 0,
                  TRUE, DUPLICATE_SAME_ACCESS);
  return copy;
}

int RunInConsole(const char* stopFile, const char* commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(STD_INPUT_HANDLE);
  startup.hStdOutput = Inheritable(STD_OUTPUT_HANDLE);
  startup.hStdError = Inheritable(STD_ERROR_HANDLE);
  // A console of its own: the one a program started from outside Wine gets takes no Ctrl+C.
  FreeConsole();
  AllocConsole();
  SetConsoleCtrlHandler(OutlastCtrlC, TRUE);
  std::string command = commandLine;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 1;
  }
  while (!Exists(stopFile) && WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
  }
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  if (WaitForSingleObject(process.hProcess, kPatienceMs) != WAIT_OBJECT_0) return 1;
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}

// The console's screen as text: each row without its trailing blanks, up to the last row written.
std::string ScreenText() {
  const HANDLE screen =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info = {};
  GetConsoleScreenBufferInfo(screen, &info);
  std::string text;
  std::string row(static_cast<std::size_t>(info.dwSize.X), ' ');
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterA(screen, row.data(), static_cast<DWORD>(row.size()), {0, y}, &read);
    const std::size_t end = row.find_last_not_of(' ', read == 0 ? 0 : read - 1);
    text += (end == std::string::npos ? std::string() : row.substr(0, end + 1)) + '\n';
  }
  CloseHandle(screen);
  return text;
}

int RunOnConsoleScreen(const char* screenFile, const char* commandLine) {
  FreeConsole();
  AllocConsole();
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  std::string command = commandLine;
  PROCESS_INFORMATION process = {};
  // No patience of its own: the test that runs the tool bounds the wait.
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process) ||
      WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0) {
    return 1;
  }
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  std::FILE* file = std::fopen(screenFile, "wb");
  if (file == nullptr) return 1;
  const std::string text = ScreenText();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "help-window" && argc >= 3) {
    releaseFile = argc >= 4 ? argv[3] : nullptr;
    return RunHelpWindow(argv[2]);
  }
  if (mode == "wait-window" && argc == 3) return WaitForWindow(nullptr, argv[2]) ? 0 : 1;
  if (mode == "viewer") return RecordViewerStart();
  if (mode == "error-box" && argc == 4) return CloseErrorBox(argv[2], argv[3]);
  if (mode == "console" && argc >= 4) return RunInConsole(argv[2], CommandLineAfter(3));
  if (mode == "console-screen" && argc >= 4) {
    return RunOnConsoleScreen(argv[2], CommandLineAfter(3));
  }
  std::fprintf(stderr,
               "usage: window_tool help-window|wait-window|viewer|error-box|console|"
               "console-screen ...\n");
  return 2;
}
