#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/folder_watch.h"

namespace platform {
namespace {

// The name events of a save in any of its styles; reads and attribute changes are not changes.
constexpr std::uint32_t kChangeMask =
    IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

// The end request travels from the signal handler to the wait through a pipe, the one thing a
// handler may safely touch; the read end wakes the same poll as the folder events.
int endPipe[2] = {-1, -1};

void OnEndRequest(int) {
  const int savedErrno = errno;
  const ssize_t ignored = write(endPipe[1], "x", 1);
  (void)ignored;
  errno = savedErrno;
}

void HandleEndRequests(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Reads and writes in progress go on as if nothing had happened; the wait sees the request.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}

std::string NameOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The paths through which a file's bytes are reached: the file, then the target of each symbolic
// link on the way, at most as many as the system follows. Saving the target changes no name in
// the link's folder, so each of them is watched.
std::vector<std::string> LinkChain(const std::string& file) {
  constexpr int kMaxLinks = 40;
  std::vector<std::string> chain = {file};
  for (int link = 0; link < kMaxLinks; ++link) {
    char target[PATH_MAX];
    const ssize_t length = readlink(chain.back().c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) break;
    std::string next(target, static_cast<std::size_t>(length));
    if (next.front() != '/') next = FolderOf(chain.back()) + next;
    chain.push_back(std::move(next));
  }
  return chain;
}

int MillisecondsUntil(std::optional<std::chrono::steady_clock::time_point> deadline) {
  if (!deadline) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
}

}  // namespace

struct FolderWatch::State {
  int inotify = -1;
  // Two spellings of one folder give one watch descriptor, so names are kept per descriptor:
  // name -> the files, as given, that it stands for.
  std::map<int, std::map<std::string, std::set<std::string>>> watched;

  void Collect(const inotify_event& event, std::set<std::string>& changed) const {
    if (event.mask & IN_Q_OVERFLOW) {
      // Events were lost: any file may have changed.
      for (const auto& [descriptor, names] : watched) {
        for (const auto& [name, files] : names) changed.insert(files.begin(), files.end());
      }
      return;
    }
    const auto folder = watched.find(event.wd);
    if (folder == watched.end() || event.len == 0) return;
    const auto files = folder->second.find(event.name);
    if (files != folder->second.end()) changed.insert(files->second.begin(), files->second.end());
  }

  void ReadEvents(std::set<std::string>& changed) const {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      const ssize_t length = read(inotify, buffer, sizeof buffer);
      if (length <= 0) return;
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        Collect(*event, changed);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }
};

FolderWatch::FolderWatch() : state_(std::make_unique<State>()) {
  state_->inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (state_->inotify < 0 || pipe2(endPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::runtime_error("Cannot watch folders");
  }
  HandleEndRequests(OnEndRequest);
}

FolderWatch::~FolderWatch() {
  HandleEndRequests(SIG_DFL);
  close(endPipe[0]);
  close(endPipe[1]);
  close(state_->inotify);
}

std::vector<std::string> FolderWatch::Watch(const std::vector<std::string>& files) {
  std::vector<std::string> unwatched;
  decltype(state_->watched) watched;
  for (const std::string& file : files) {
    for (const std::string& path : LinkChain(file)) {
      // A folder that does not exist yet is watched for through the nearest one that does: its
      // creation counts as a change of the file, and the run it starts watches the folder itself.
      std::string folder = FolderOf(path);
      std::string name = NameOf(path);
      int descriptor = inotify_add_watch(state_->inotify, folder.c_str(), kChangeMask);
      while (descriptor < 0 && errno == ENOENT && folder.size() > 1 && folder != "./") {
        folder.pop_back();
        name = NameOf(folder);
        folder = FolderOf(folder);
        descriptor = inotify_add_watch(state_->inotify, folder.c_str(), kChangeMask);
      }
      if (descriptor < 0) {
        if (path == file) unwatched.push_back(file);
        continue;
      }
      watched[descriptor][name].insert(file);
    }
  }
  for (const auto& [descriptor, names] : state_->watched) {
    if (!watched.contains(descriptor)) inotify_rm_watch(state_->inotify, descriptor);
  }
  state_->watched = std::move(watched);
  return unwatched;
}

WatchEvents FolderWatch::Wait(std::optional<std::chrono::steady_clock::time_point> deadline) {
  WatchEvents events;
  std::set<std::string> changed;
  while (changed.empty()) {
    pollfd sources[] = {{endPipe[0], POLLIN, 0}, {state_->inotify, POLLIN, 0}};
    const int ready = poll(sources, 2, MillisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (sources[0].revents != 0) {
      events.EndRequested = true;
      break;
    }
    state_->ReadEvents(changed);
  }
  events.ChangedFiles.assign(changed.begin(), changed.end());
  return events;
}

}  // namespace platform
