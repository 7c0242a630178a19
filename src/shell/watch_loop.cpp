#include "shell/watch_loop.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <set>

#include "base/product.h"

namespace {

using Clock = std::chrono::steady_clock;

// A save may touch several files, an editor may write one in several steps, and a checkout
// touches many: they make one change once the folders have been quiet this long.
constexpr std::chrono::milliseconds kQuiet{100};

// The files changed by the next save, or nothing when the user ended the watch.
std::optional<std::vector<std::string>> NextSave(platform::FolderWatch& watch) {
  std::set<std::string> changed;
  std::optional<Clock::time_point> quietUntil;  // none until the first change
  for (;;) {
    const platform::WatchEvents events = watch.Wait(quietUntil);
    if (events.EndRequested) return std::nullopt;
    if (events.ChangedFiles.empty() && !changed.empty()) {
      return std::vector<std::string>(changed.begin(), changed.end());
    }
    changed.insert(events.ChangedFiles.begin(), events.ChangedFiles.end());
    if (!changed.empty()) quietUntil = Clock::now() + kQuiet;
  }
}

std::tm TimeOfDayNow() {
  const std::time_t now = std::time(nullptr);
  return *std::localtime(&now);
}

void WatchFilesOf(platform::FolderWatch& watch, const WatchedRun& run, std::ostream& errors) {
  for (const std::string& file : watch.Watch(run.FilesRead)) {
    errors << kMessagePrefix << file << ": cannot watch the folder\n" << std::flush;
  }
}

}  // namespace

void WatchAndRebuild(platform::FolderWatch& watch, WatchedRun lastRun,
                     const std::function<WatchedRun()>& rebuild, const std::string& programFolder,
                     std::ostream* log, std::ostream& errors) {
  // Each line is printed once the watch covers the files of the run it reports, so a save made
  // after the line is never missed.
  WatchFilesOf(watch, lastRun, errors);
  if (log != nullptr) {
    const std::size_t files = lastRun.FilesRead.size();
    *log << "watching " << files << (files == 1 ? " file" : " files") << "; Ctrl+C ends the watch\n"
         << std::flush;
  }
  for (;;) {
    const std::optional<std::vector<std::string>> changed = NextSave(watch);
    if (!changed) return;
    const std::tm timeOfDay = TimeOfDayNow();
    const Clock::time_point start = Clock::now();
    lastRun = rebuild();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    WatchFilesOf(watch, lastRun, errors);
    if (log != nullptr) {
      *log << RebuildLine(timeOfDay, ChangedFilesText(*changed, programFolder), lastRun.Summary,
                          took)
           << '\n'
           << std::flush;
    }
    if (!lastRun.ErrorLine.empty()) errors << lastRun.ErrorLine << '\n' << std::flush;
  }
}
