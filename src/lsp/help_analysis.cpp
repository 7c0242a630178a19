#include "lsp/help_analysis.h"

#include <filesystem>

#include "platform/disk_interface.h"
#include "text/byte_string.h"

namespace {

// The editor's documents over the disk; what a conversion writes stays in memory, so an analysis
// never touches the disk.
std::unique_ptr<platform::OverlayFileInterface> EditorFiles(OpenDocuments::Snapshot documents) {
  static platform::DiskInterface disk;
  auto files = std::make_unique<platform::OverlayFileInterface>(disk);
  for (auto& [path, bytes] : documents) files->Put(path, std::move(bytes));
  return files;
}

// The steps of a conversion that fill the tables and report the warnings, into memory; the
// navigation pages hold nothing that an editor asks for. The converter stays for its tables.
void Convert(HelpAnalysis& analysis, const ConvertSettings& settings) {
  const std::string outputFolder = FolderPart(analysis.SourcePath);
  try {
    analysis.Converter = std::make_unique<TLeafwright>(*analysis.Output, analysis.SourcePath,
                                                       settings, analysis.Report);
    analysis.Converter->ScanSource({}, outputFolder);
    analysis.Converter->LinkPages(outputFolder);
  } catch (const LeafwrightError& error) {
    analysis.Error = error;
  } catch (const std::exception& error) {
    analysis.Error = LeafwrightError(error.what());
  }
  analysis.Warnings = analysis.Report.TakeNew();
}

bool Includes(platform::FileInterface& files, const std::string& candidate,
              const std::string& path) {
  const std::vector<std::string> helpFiles = HelpFilesOf(files, candidate);
  for (std::size_t i = 1; i < helpFiles.size(); ++i) {
    if (std::filesystem::path(helpFiles[i]).lexically_normal() == path) return true;
  }
  return false;
}

}  // namespace

const HelpOutline& HelpAnalysis::Outline() const {
  std::call_once(outlineRead_, [this] { outline_ = OutlineOf(*Files, SourcePath); });
  return outline_;
}

std::unique_ptr<HelpAnalysis> AnalyseHelp(const std::string& sourcePath,
                                          OpenDocuments::Snapshot documents, unsigned generation,
                                          const ConvertSettings& settings) {
  auto analysis = std::make_unique<HelpAnalysis>();
  analysis->SourcePath = sourcePath;
  analysis->Generation = generation;
  analysis->Files = EditorFiles(std::move(documents));
  analysis->Output = std::make_unique<platform::OverlayFileInterface>(*analysis->Files);
  Convert(*analysis, settings);
  analysis->HelpFiles = HelpFilesOf(*analysis->Files, sourcePath);
  return analysis;
}

std::string OwningSource(platform::FileInterface& files, const std::string& path,
                         const std::string& workspaceFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::path folder = fs::path(path).parent_path();; folder = folder.parent_path()) {
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string candidate = entry.path().string();
      if (candidate != path && entry.is_regular_file(error) && Includes(files, candidate, path)) {
        return candidate;
      }
    }
    // Up to the workspace folder, never above it.
    const fs::path parent = folder.parent_path();
    if (workspaceFolder.empty() || parent == folder ||
        !(parent.string() + "/").starts_with(workspaceFolder)) {
      break;
    }
  }
  return path;
}
