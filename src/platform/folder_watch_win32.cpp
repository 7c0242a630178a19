#include <windows.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/folder_watch.h"
#include "platform/wide_path.h"

namespace platform {
namespace {

// The name changes of a save in any of its styles, and writes in place.
constexpr DWORD kChangeFilter =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

// One wait covers at most this many folders besides the end request.
constexpr std::size_t kMostFolders = MAXIMUM_WAIT_OBJECTS - 1;

// Set by the console control handler, which the system calls on a thread of its own; stays set.
HANDLE endEvent = nullptr;

BOOL WINAPI OnConsoleControl(DWORD type) {
  SetEvent(endEvent);
  if (type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT) return TRUE;
  // Closing the console (or logging off) ends the process as soon as a handler returns; holding
  // this one lets the write in progress finish, and the program's own end ends this thread too.
  Sleep(INFINITE);
  return TRUE;
}

std::size_t NameStart(const std::string& file) {
  const std::size_t delimiter = file.find_last_of("\\/:");
  return delimiter == std::string::npos ? 0 : delimiter + 1;
}

DWORD MillisecondsUntil(std::optional<std::chrono::steady_clock::time_point> deadline) {
  if (!deadline) return INFINITE;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  return static_cast<DWORD>(std::clamp<long long>(left.count(), 0, INFINITE - 1));
}

// One watched folder: its handle, the read of its changes that is under way, and the names
// watched in it. It never moves while a read is under way, since the system writes into it.
struct Folder {
  HANDLE handle = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped = {};
  std::vector<DWORD> records = std::vector<DWORD>(16 * 1024);  // aligned as the records must be
  std::map<std::wstring, std::set<std::string>> names;  // upper-case name -> the files as given
  bool listening = false;

  ~Folder() {
    if (listening) {
      DWORD ignored = 0;
      CancelIoEx(handle, &overlapped);
      GetOverlappedResult(handle, &overlapped, &ignored, TRUE);
    }
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (overlapped.hEvent != nullptr) CloseHandle(overlapped.hEvent);
  }

  bool Open(const std::string& path) {
    handle = CreateFileW(WideOfPath(path.empty() ? "." : path).c_str(), FILE_LIST_DIRECTORY,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return handle != INVALID_HANDLE_VALUE && overlapped.hEvent != nullptr && Listen();
  }

  bool Listen() {
    const DWORD size = static_cast<DWORD>(records.size() * sizeof(DWORD));
    listening = ReadDirectoryChangesW(handle, records.data(), size, FALSE, kChangeFilter, nullptr,
                                      &overlapped, nullptr) != 0;
    return listening;
  }

  void Add(const std::string& watchedName, const std::string& file) {
    std::wstring name = WideOfPath(watchedName);
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    names[name].insert(file);
  }

  void CollectAll(std::set<std::string>& changed) const {
    for (const auto& [name, files] : names) changed.insert(files.begin(), files.end());
  }

  // Takes the finished read's records, then starts the next read. A read that failed or whose
  // records did not fit may have missed any change.
  void Collect(std::set<std::string>& changed) {
    DWORD length = 0;
    listening = false;
    if (!GetOverlappedResult(handle, &overlapped, &length, FALSE) || length == 0) {
      CollectAll(changed);
    } else {
      const auto* bytes = reinterpret_cast<const char*>(records.data());
      for (DWORD at = 0;;) {
        const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(bytes + at);
        std::wstring name(record->FileName, record->FileNameLength / sizeof(WCHAR));
        CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
        const auto files = names.find(name);
        if (files != names.end()) changed.insert(files->second.begin(), files->second.end());
        if (record->NextEntryOffset == 0) break;
        at += record->NextEntryOffset;
      }
    }
    if (!Listen()) CollectAll(changed);
  }
};

// The folder to watch for a file and the name to look for in it: the file's own folder, or when
// that does not exist yet, the nearest one that does, watched for the missing folder's creation.
bool IsMissing(const std::string& path) {
  if (GetFileAttributesW(WideOfPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND;
}

std::pair<std::string, std::string> WatchedPlace(const std::string& file) {
  std::string path = file.substr(0, NameStart(file));
  std::string name = file.substr(NameStart(file));
  while (path.size() > 1 && IsMissing(path)) {
    const std::string folder = path.substr(0, path.size() - 1);
    const std::size_t start = NameStart(folder);
    if (start == 0 || folder.back() == ':') break;
    name = folder.substr(start);
    path = folder.substr(0, start);
  }
  return {path, name};
}

// The file that a symbolic link leads to, as the system resolves the whole chain, links among
// the folders included; none for a file that is reached as it is named. Saving the target changes
// no name in the link's folder. The final path is asked of every file rather than of those marked
// as reparse points: Wine shows a link of its Unix drives as a plain file.
std::optional<std::string> LinkTarget(const std::string& file) {
  const HANDLE handle =
      CreateFileA(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  char target[4 * MAX_PATH];
  const DWORD length =
      GetFinalPathNameByHandleA(handle, target, sizeof target, FILE_NAME_NORMALIZED);
  CloseHandle(handle);
  if (length == 0 || length >= sizeof target) return std::nullopt;
  // "\\?\C:\x" or "\\?\UNC\server\share\x": the plain spelling, which a folder watch opens.
  std::string path(target, length);
  if (path.starts_with("\\\\?\\UNC\\")) {
    path = "\\\\" + path.substr(8);
  } else if (path.starts_with("\\\\?\\")) {
    path = path.substr(4);
  }
  char full[4 * MAX_PATH];
  const DWORD fullLength = GetFullPathNameA(file.c_str(), sizeof full, full, nullptr);
  if (fullLength > 0 && fullLength < sizeof full &&
      CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, full, static_cast<int>(fullLength),
                     path.data(), static_cast<int>(path.size())) == CSTR_EQUAL) {
    return std::nullopt;
  }
  return path;
}

}  // namespace

struct FolderWatch::State {
  std::map<std::string, std::unique_ptr<Folder>> folders;  // by the folder as the files name it
};

FolderWatch::FolderWatch() : state_(std::make_unique<State>()) {
  endEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (endEvent == nullptr) throw std::runtime_error("Cannot watch folders");
  // Ctrl+C and the closing of the console the program was started from must reach the watch also
  // when its output goes to files, and when it was started with Ctrl+C switched off.
  AttachConsole(ATTACH_PARENT_PROCESS);
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

FolderWatch::~FolderWatch() {
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  state_->folders.clear();
  CloseHandle(endEvent);
}

std::vector<std::string> FolderWatch::Watch(const std::vector<std::string>& files) {
  std::vector<std::string> unwatched;
  std::map<std::string, std::unique_ptr<Folder>> folders;
  for (const std::string& file : files) {
    std::vector<std::string> places = {file};
    if (const std::optional<std::string> target = LinkTarget(file)) places.push_back(*target);
    for (const std::string& place : places) {
      const auto [path, name] = WatchedPlace(place);
      auto& folder = folders[path];
      if (!folder) {
        const auto kept = state_->folders.find(path);
        if (kept != state_->folders.end()) {
          folder = std::move(kept->second);
          folder->names.clear();
        } else if (folders.size() <= kMostFolders) {
          folder = std::make_unique<Folder>();
          if (!folder->Open(path)) folder.reset();
        }
      }
      if (folder) {
        folder->Add(name, file);
      } else {
        folders.erase(path);
        if (place == file) unwatched.push_back(file);
      }
    }
  }
  state_->folders = std::move(folders);
  return unwatched;
}

WatchEvents FolderWatch::Wait(std::optional<std::chrono::steady_clock::time_point> deadline) {
  WatchEvents events;
  std::set<std::string> changed;
  while (changed.empty()) {
    std::vector<HANDLE> handles{endEvent};
    std::vector<Folder*> listening;
    for (const auto& [path, folder] : state_->folders) {
      if (!folder->listening) continue;
      handles.push_back(folder->overlapped.hEvent);
      listening.push_back(folder.get());
    }
    const DWORD ready = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(),
                                               FALSE, MillisecondsUntil(deadline));
    if (ready == WAIT_OBJECT_0) {
      events.EndRequested = true;
      break;
    }
    if (ready <= WAIT_OBJECT_0 || ready >= WAIT_OBJECT_0 + handles.size()) break;
    listening[ready - WAIT_OBJECT_0 - 1]->Collect(changed);
  }
  events.ChangedFiles.assign(changed.begin(), changed.end());
  return events;
}

}  // namespace platform
