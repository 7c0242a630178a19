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
  std::optional<LeafwrightError> Error;  // the error that ended the run; none when it succeeded
};

// Runs the batch again whenever files of the last run change, one save at a time, and prints on
// `out` a line per rebuild (when `log` is set) and the error of a failed one, `asDiagnostics` as
// PrintFailure takes it. Returns when the user ends the watch, once the run in progress has
// finished.
void WatchAndRebuild(platform::FolderWatch& watch, WatchedRun lastRun,
                     const std::function<WatchedRun()>& rebuild, const std::string& programFolder,
                     bool log, bool asDiagnostics, DiagnosticPrinter& out);
