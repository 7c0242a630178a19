#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a wait of the folder watch ended with.
struct WatchEvents {
  bool EndRequested = false;              // Ctrl+C, SIGTERM or the console closed
  std::vector<std::string> ChangedFiles;  // watched files, as Watch was given them
};

// Watches files through the folders that hold them, not through the files themselves: editors
// that save by renaming a new file over the old one, or by deleting and recreating it, give the
// name a new file that a watch on the old one would never hear of. A file that is a symbolic link
// is watched through the folder of its target too: saving the target is a change of the file.
//
// The watch also takes over the requests to end the program (Ctrl+C, SIGTERM, closing the
// console) for as long as it lives: they no longer end the program where it stands, in the middle
// of a write, but end the next wait. One watch at a time.
class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Replaces the watched files; a file may be missing, and so may its folder: the creation of
  // the folder then counts as a change of the file. Changes seen in a folder that stays watched
  // are kept for the next wait. Returns the files that cannot be watched.
  std::vector<std::string> Watch(const std::vector<std::string>& files);

  // Waits until a watched file is written, created, removed or renamed, until an end request, or
  // until the deadline (none: no limit). Changes of other files in the folders are passed over.
  WatchEvents Wait(std::optional<std::chrono::steady_clock::time_point> deadline);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
