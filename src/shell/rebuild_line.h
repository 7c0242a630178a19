#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

// What one run of the batch tells the one who watches it.
struct RunSummary {
  std::size_t Pages = 0;
  std::size_t Headings = 0;
  bool Failed = false;
};

// The files that changed as the line names them: relative to the program folder when they lie
// below it, without "." and ".." steps, the first one in full and the others counted.
std::string ChangedFilesText(const std::vector<std::string>& files,
                             const std::string& programFolder);

// The line of one rebuild, as "12:04:31 help.txt changed: 14 pages, 52 headings in 38 ms", or
// "... changed: failed after 3 ms" ahead of the error's own line.
std::string RebuildLine(const std::tm& timeOfDay, const std::string& changedFiles,
                        const RunSummary& summary, std::chrono::milliseconds took);
