#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/folder_watch.h"
#include "shell/rebuild_line.h"

// One run of the batch as the watch sees it.
struct WatchedRun {
  std::vector<std::string> FilesRead;  // every file the run read or looked for, as it named them
  RunSummary Summary;
  std::string ErrorLine;  // the error that ended the run; empty when it succeeded
};

// Runs the batch again whenever files of the last run change, one save at a time, and prints a
// line per rebuild on `log` (none when it is null) and the error line of a failed one on
// `errors`. Returns when the user ends the watch, once the run in progress has finished.
void WatchAndRebuild(platform::FolderWatch& watch, WatchedRun lastRun,
                     const std::function<WatchedRun()>& rebuild, const std::string& programFolder,
                     std::ostream* log, std::ostream& errors);
