#include "shell/rebuild_line.h"

#include <algorithm>
#include <filesystem>

#include "platform/system_path.h"
#include "shell/counted.h"

namespace {

// A file as the line names it: below the program folder relative to it, and without the "." and
// ".." steps that the sources' own paths bring ("help/../HelpImg/a.png" is "HelpImg/a.png").
std::string ShownFile(std::string file, const std::string& programFolder) {
  if (file.starts_with(programFolder)) file.erase(0, programFolder.size());
  return platform::PathOfSystemPath(platform::SystemPath(file).lexically_normal());
}

}  // namespace

std::string ChangedFilesText(const std::vector<std::string>& files,
                             const std::string& programFolder) {
  // One file reached by two paths is one file.
  std::vector<std::string> shown;
  for (const std::string& file : files) {
    std::string name = ShownFile(file, programFolder);
    if (std::find(shown.begin(), shown.end(), name) == shown.end())
      shown.push_back(std::move(name));
  }
  if (shown.empty()) return {};
  const std::string& text = shown.front();
  if (shown.size() == 2) return text + " and 1 other file";
  if (shown.size() > 2) return text + " and " + std::to_string(shown.size() - 1) + " other files";
  return text;
}

std::string RebuildLine(const std::tm& timeOfDay, const std::string& changedFiles,
                        const RunSummary& summary, std::chrono::milliseconds took) {
  char clock[16];
  std::strftime(clock, sizeof clock, "%H:%M:%S", &timeOfDay);
  std::string line = std::string(clock) + " " + changedFiles + " changed: ";
  if (summary.Failed) return line + "failed after " + std::to_string(took.count()) + " ms";
  return line + Counted(summary.Pages, "page") + ", " + Counted(summary.Headings, "heading") +
         " in " + std::to_string(took.count()) + " ms";
}
