#include "lsp/help_analysis.h"

#include "text/byte_string.h"

namespace {

// Every step of a conversion, into memory, so that the warnings are those of a run, the links of
// the written files among them. The converter stays for its tables.
void Convert(HelpAnalysis& analysis, const ConvertSettings& settings) {
  const std::string outputFolder = FolderPart(analysis.SourcePath, settings.AnsiCodePage);
  try {
    analysis.Converter = std::make_unique<TLeafwright>(*analysis.Output, analysis.SourcePath,
                                                       settings, analysis.Report);
    analysis.Converter->ScanSource({}, outputFolder);
    analysis.Converter->SaveNavigationPane(outputFolder);
    analysis.Converter->LinkPages(outputFolder);
    analysis.Converter->SaveNavigationPages(outputFolder);
    analysis.Converter->CheckLinks();
  } catch (const LeafwrightError& error) {
    analysis.Error = error;
  } catch (const std::exception& error) {
    analysis.Error = LeafwrightError(error.what());
  }
  analysis.Warnings = analysis.Report.TakeNew();
}

}  // namespace

const HelpOutline& HelpAnalysis::Outline() const {
  std::call_once(outlineRead_, [this] { outline_ = OutlineOf(*Files, SourcePath, Code); });
  return outline_;
}

std::unique_ptr<HelpAnalysis> AnalyseHelp(platform::FileInterface& base,
                                          const std::string& sourcePath,
                                          OpenDocuments::Snapshot documents,
                                          const ConvertSettings& settings,
                                          const KindChoices& choices) {
  auto analysis = std::make_unique<HelpAnalysis>();
  analysis->Report = Diagnostics(true, choices);
  analysis->SourcePath = sourcePath;
  // What a conversion writes stays in memory above the documents: an analysis never touches the
  // disk.
  analysis->Files = std::make_unique<EditorDocumentFiles>(base, std::move(documents));
  analysis->Code = settings.AnsiCodePage;
  analysis->Output = std::make_unique<platform::OverlayFileInterface>(*analysis->Files);
  Convert(*analysis, settings);
  analysis->HelpFiles = HelpFilesOf(*analysis->Files, sourcePath, analysis->Code);
  return analysis;
}

bool ReuseAnalysis(const HelpAnalysis& analysis, const OpenDocuments::Snapshot& documents) {
  return analysis.Files->AdoptIfUnread(documents);
}
