#include "shell/watch_loop.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <set>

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

void WatchFilesOf(platform::FolderWatch& watch, const WatchedRun& run, DiagnosticPrinter& out) {
  for (const std::string& file : watch.Watch(run.FilesRead)) {
    out.PrintFailure(LeafwrightError({file}, "cannot watch the folder"), false);
  }
}

}  // namespace

void WatchAndRebuild(
    platform::FolderWatch& watch, WatchedRun lastRun,
    const std::function<std::optional<WatchedRun>(const std::vector<std::string>&)>& rebuild,
                     const std::function<void(const WatchedRun&)>& watching,
                     const std::string& programFolder, bool log, bool asDiagnostics,
                     DiagnosticPrinter& out) {
  // Each line is printed, and the help shown, once the watch covers the files of the run they
  // report, so a save made after them is never missed.
  WatchFilesOf(watch, lastRun, out);
  watching(lastRun);
  if (log) {
    const std::size_t files = lastRun.FilesRead.size();
    out.PrintStatus("watching " + std::to_string(files) + (files == 1 ? " file" : " files") +
                    "; Ctrl+C ends the watch");
  }
  for (;;) {
    const std::optional<std::vector<std::string>> changed = NextSave(watch);
    if (!changed) return;
    const std::tm timeOfDay = TimeOfDayNow();
    const Clock::time_point start = Clock::now();
    std::optional<WatchedRun> rebuilt = rebuild(*changed);
    if (!rebuilt) return;
    lastRun = std::move(*rebuilt);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    WatchFilesOf(watch, lastRun, out);
    watching(lastRun);
    if (log) {
      out.PrintStatus(
          RebuildLine(timeOfDay, ChangedFilesText(*changed, programFolder), lastRun.Summary, took));
    }
    if (lastRun.Error) out.PrintFailure(*lastRun.Error, asDiagnostics);
  }
}
