#include "convert/leafwright.h"

#include "convert/list_files.h"
#include "convert/scan_source.h"
#include "text/byte_string.h"

TLeafwright::TLeafwright(platform::FileInterface& files, const std::string& sourcePath,
                         ConvertSettings settings)
    : files_(files),
      sourcePath_(sourcePath),
      settings_(std::move(settings)),
      source_(LoadStringList(files, sourcePath)),
      images_(files, settings_.FixImageNames) {}

void TLeafwright::ScanSource(const std::string& StartTopic, const std::string& OutputFolder) {
  const ScanContext context{files_,  settings_.ProgramFolder, OutputFolder, StartTopic,
                            tables_, pages_,                  navigation_,  inline_};
  headingCount_ = ScanLines(context, source_, sourcePath_);
  // Not tied to a line: a failure here names only the file.
  SaveStringList(files_, OutputFolder + "Index.lst", tables_.IndexEntries);
}

// Once the main page is reached the chain never breaks again: the page after the main-end page
// links back to it.
void TLeafwright::LinkPages() {
  bool linking = false;
  const auto& pages = pages_.Pages;
  const int pageCount = static_cast<int>(pages.size());
  for (int i = 0; i < pageCount; ++i) {
    THTMLKeeper& page = *pages[i];
    const std::string_view previous =
        linking ? std::string_view(pages[i - 1]->FileName) : PagePlace::kNoNeighbour;
    if (page.FileName == pages_.MainPage) linking = true;
    const bool hasNext = linking && i < pageCount - 1 && page.FileName != pages_.MainEndPage;
    const std::string_view next =
        hasNext ? std::string_view(pages[i + 1]->FileName) : PagePlace::kNoNeighbour;
    const PagePlace place{previous, next, i};
    for (int line = 0; line < page.Lines.Count(); ++line) {
      page.Lines.Put(line, inline_.SecondConversion(Trim(page.Lines.Get(line)), place));
    }
  }
}

void TLeafwright::SaveNavigationPane(const std::string& OutputFolder) {
  navigation_.SavePane(files_, OutputFolder);
}

void TLeafwright::SaveFiles(const std::string& OutputFolder) {
  for (const auto& page : pages_.Pages) {
    SaveStringList(files_, OutputFolder + page->FileName, page->Lines);
  }
  navigation_.SavePages(files_, OutputFolder);
}
