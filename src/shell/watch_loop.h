#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "platform/folder_watch.h"
#include "shell/diagnostic_printer.h"
#include "shell/rebuild_line.h"

// One run of the batch as the watch sees it.
struct WatchedRun {
  std::vector<std::string> FilesRead;  // every file the run read or looked for, as it named them
  RunSummary Summary;
  std::string OutputFolder;              // where the run wrote the help, when it succeeded
  std::optional<LeafwrightError> Error;  // the error that ended the run; none when it succeeded
};

// Runs the batch again whenever files of the last run change, one save at a time, and prints on
// `out` a line per rebuild (when `log` is set) and the error of a failed one, `asDiagnostics` as
// PrintFailure takes it. `rebuild` is given the files that the save changed, and gives nothing
// when the watch must end; `watching` is called with each run, the first included, once the
// watch covers its files. Returns when the user ends the watch, once the run in progress has
// finished, or when `rebuild` gives nothing.
void WatchAndRebuild(
    platform::FolderWatch& watch, WatchedRun lastRun,
    const std::function<std::optional<WatchedRun>(const std::vector<std::string>&)>& rebuild,
                     const std::function<void(const WatchedRun&)>& watching,
                     const std::string& programFolder, bool log, bool asDiagnostics,
                     DiagnosticPrinter& out);
