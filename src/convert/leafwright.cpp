#include "convert/leafwright.h"

#include "convert/link_pages.h"
#include "convert/list_files.h"
#include "convert/scan_source.h"

TLeafwright::TLeafwright(platform::FileInterface& files, const std::string& sourcePath,
                         ConvertSettings settings)
    : files_(files),
      sourcePath_(sourcePath),
      settings_(std::move(settings)),
      source_(LoadStringList(files, sourcePath)),
      images_(files, settings_.FixImageNames) {}

void TLeafwright::ScanSource(const std::string& StartTopic, const std::string& OutputFolder) {
  const ScanContext context{files_,
                            settings_.ProgramFolder,
                            OutputFolder,
                            StartTopic,
                            settings_.Expansion,
                            tables_,
                            pages_,
                            navigation_,
                            inline_};
  headingCount_ = ScanLines(context, source_, sourcePath_);
  source_ = TStringList();
  // Not tied to a line: a failure here names only the file.
  SaveStringList(files_, OutputFolder + "Index.lst", tables_.IndexEntries);
}


void TLeafwright::SaveNavigationPane(const std::string& OutputFolder) {
  navigation_.SavePane(files_, OutputFolder);
}

void TLeafwright::LinkPages(const std::string& OutputFolder) {
  LinkPageSequence(pages_, inline_, [&](THTMLKeeper& page) {
    SaveStringList(files_, OutputFolder + page.FileName, page.Lines);
    page.Lines = TStringList();
  });
}

void TLeafwright::SaveNavigationPages(const std::string& OutputFolder) {
  navigation_.SavePages(files_, OutputFolder);
}
