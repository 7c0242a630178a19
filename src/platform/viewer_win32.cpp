#include <windows.h>

#include "base/error.h"
#include "platform/viewer.h"
#include "platform/wide_path.h"

namespace platform {
namespace {

constexpr const char* kFallbackViewer = "explorer.exe";

// Closes the registry key on every way out, the error included.
class OpenKey {
 public:
  explicit OpenKey(HKEY key) : key_(key) {}
  ~OpenKey() { RegCloseKey(key_); }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_;
};

// The unnamed value as text; empty when it is missing or empty. Any type but a string is an error.
std::string ReadUnnamedString(HKEY key) {
  DWORD size = 0;
  if (RegQueryValueExW(key, L"", nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0) {
    return {};
  }
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  DWORD type = REG_NONE;
  if (RegQueryValueExW(key, L"", nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS) {
    throw LeafwrightError("Failed to get data for ''");
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw LeafwrightError("Invalid data type for ''");
  data.resize(size / sizeof(wchar_t));
  return PathOfWide(data.substr(0, data.find(L'\0')));
}

}  // namespace

// Read access is all the lookup needs; a normal user is refused full access to this key.
std::string RegisteredViewerCommand() {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", 0, KEY_READ, &handle) !=
      ERROR_SUCCESS) {
    return kFallbackViewer;
  }
  const OpenKey key(handle);
  const std::string command = ReadUnnamedString(key.Get());
  return command.empty() ? kFallbackViewer : command;
}

// The file path goes in double quotes, so that a path with blanks reaches the viewer whole. Each
// part is the system's name, so that a folder outside the code page reaches the viewer intact.
void StartViewer(const std::string& viewerCommand, const std::string& filePath) {
  std::wstring commandLine = WideOfPath(viewerCommand) + L" \"" + WideOfPath(filePath) + L"\"";
  STARTUPINFOW startup;
  GetStartupInfoW(&startup);
  PROCESS_INFORMATION process;
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace platform
