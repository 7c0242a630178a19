#include "shell/rebuild_line.h"

std::string ChangedFilesText(const std::vector<std::string>& files,
                             const std::string& programFolder) {
  if (files.empty()) return {};
  std::string text = files.front();
  if (text.starts_with(programFolder)) text.erase(0, programFolder.size());
  if (files.size() == 2) return text + " and 1 other file";
  if (files.size() > 2) return text + " and " + std::to_string(files.size() - 1) + " other files";
  return text;
}

std::string RebuildLine(const std::tm& timeOfDay, const std::string& changedFiles,
                        const RunSummary& summary, std::chrono::milliseconds took) {
  char clock[16];
  std::strftime(clock, sizeof clock, "%H:%M:%S", &timeOfDay);
  std::string line = std::string(clock) + " " + changedFiles + " changed: ";
  if (summary.Failed) return line + "failed after " + std::to_string(took.count()) + " ms";
  return line + std::to_string(summary.Pages) + " pages, " + std::to_string(summary.Headings) +
         " headings in " + std::to_string(took.count()) + " ms";
}
