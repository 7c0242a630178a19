#include "convert/leafwright.h"

TLeafwright::TLeafwright(const std::string& sourcePath, ConvertSettings settings)
    : sourcePath_(sourcePath), settings_(std::move(settings)) {
  Source.LoadFromFile(sourcePath);
}

TLeafwright::~TLeafwright() = default;

void TLeafwright::AddPage(const std::string& fileName) {
  Pages.push_back(std::make_unique<THTMLKeeper>(fileName));
}

void TLeafwright::AddNaviPage(const std::string& fileName) {
  NaviPages.push_back(std::make_unique<THTMLKeeper>(fileName));
}

THTMLKeeper* TLeafwright::CurrentPage() const {
  return Pages.empty() ? nullptr : Pages.back().get();
}

THTMLKeeper* TLeafwright::CurrentNaviPage() const {
  return NaviPages.empty() ? nullptr : NaviPages.back().get();
}

void TLeafwright::SaveFiles(const std::string& OutputFolder) {
  for (const auto& page : Pages) page->Lines.SaveToFile(OutputFolder + page->FileName);

  // A navigation page shows the whole pane with its own section opened: the navigation lines
  // before its closed entry, its own lines in that entry's place, then the rest.
  const std::vector<std::string>& navi = NaviLines.Lines();
  for (const auto& naviPage : NaviPages) {
    const auto insertAt = static_cast<std::size_t>(naviPage->NaviInsertAt);
    TStringList spliced;
    for (std::size_t i = 0; i < insertAt && i < navi.size(); ++i) spliced.Add(navi[i]);
    for (const std::string& line : naviPage->Lines.Lines()) spliced.Add(line);
    for (std::size_t j = insertAt + 1; j < navi.size(); ++j) spliced.Add(navi[j]);
    naviPage->Lines = std::move(spliced);
    naviPage->Lines.SaveToFile(OutputFolder + naviPage->FileName);
  }
}
