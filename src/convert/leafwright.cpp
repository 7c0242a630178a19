#include "convert/leafwright.h"

#include "convert/link_pages.h"
#include "convert/list_files.h"
#include "convert/scan_source.h"

TLeafwright::TLeafwright(platform::FileInterface& files, const std::string& sourcePath,
                         ConvertSettings settings, Diagnostics& report)
    : files_(files),
      sourcePath_(sourcePath),
      settings_(std::move(settings)),
      source_(LoadText(files, sourcePath)),
      images_(files, settings_.FixImageNames),
      report_(report) {}

void TLeafwright::ScanSource(const std::string& StartTopic, const std::string& OutputFolder) {
  const ScanContext context{files_,
                            settings_.ProgramFolder,
                            OutputFolder,
                            StartTopic,
                            settings_.Expansion,
                            tables_,
                            pages_,
                            navigation_,
                            inline_,
                            report_,
                            checks_};
  headingCount_ = ScanLines(context, source_, sourcePath_);
  source_ = std::string();
  // Not tied to a line: a failure here names only the file.
  SaveStringList(files_, OutputFolder + "Index.lst", tables_.IndexEntries);
}

void TLeafwright::SaveNavigationPane(const std::string& OutputFolder) {
  navigation_.SavePane(files_, OutputFolder);
  if (report_.Enabled()) links_.AddWritten(OutputFolder + "Navi.html", navigation_.Lines().Text());
}

void TLeafwright::LinkPages(const std::string& OutputFolder) {
  LinkPageSequence(pages_, inline_, report_.Enabled() ? &checks_ : nullptr, [&](THTMLKeeper& page) {
    std::string text = page.Lines.Text();
    // Freed while they are still in the caches, before the write.
    page.Lines = TStringList();
    SaveText(files_, OutputFolder + page.FileName, text);
    if (report_.Enabled()) links_.AddWritten(OutputFolder + page.FileName, std::move(text));
  });
}

void TLeafwright::SaveNavigationPages(const std::string& OutputFolder) {
  if (!report_.Enabled()) {
    navigation_.SavePages(files_, OutputFolder);
    return;
  }
  // The pane's own lines are checked once, in "Navi.html"; each navigation page adds its section,
  // scanned while the next pages are written.
  navigation_.SavePages(files_, OutputFolder, [&](int index, std::string ownText) {
    links_.AddWritten(OutputFolder + navigation_.Page(index).FileName, std::move(ownText),
                      navigation_.PageInsertAt(index) + 1);
  });
}

void TLeafwright::CheckLinks() {
  if (report_.Enabled()) links_.Check();
}
