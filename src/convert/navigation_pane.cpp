#include "convert/navigation_pane.h"

#include "convert/list_files.h"
#include "text/format.h"

void NavigationPane::AddLine(std::string line) {
  lines_.Add(std::move(line));
}

void NavigationPane::OpenSection(const NaviTarget& target) {
  if (hasSubItems_) {
    NaviPage& previous = pages_.back();
    previous.InsertAt = lines_.Add(pendingSubCloseLine_);
    previous.Keeper.Lines.Insert(1, "<BR>");
    previous.Keeper.Lines.Add("<BR>");
  } else {
    lines_.Add(pendingNoSubLine_);
  }
  const int section = PageCount();
  const std::string naviFile = Format("navi%d.html", {section});
  NaviPage& page = pages_.emplace_back(naviFile);
  page.Keeper.Lines.Add(OpenSectionEntry(section, std::string(definitions_.Values("sub_open")), target));
  pendingSubCloseLine_ =
      ClosedSectionEntry(section, naviFile, std::string(definitions_.Values("sub_close")), target);
  pendingNoSubLine_ = PlainSectionEntry(section, std::string(definitions_.Values("no_sub")), target);
  hasSubItems_ = false;
}

void NavigationPane::AddSubItem(const NaviTarget& target) {
  if (pages_.empty()) return;
  hasSubItems_ = true;
  pages_.back().Keeper.Lines.Add(SubItemEntry(std::string(definitions_.Values("sub_item")), target));
}

void NavigationPane::AddLargeHeading(const NaviTarget& target) {
  const std::string link = LargeHeadingLink(target);
  pendingNoSubLine_ += link;
  pendingSubCloseLine_ += link;
}

void NavigationPane::SavePane(platform::FileInterface& files,
                              const std::string& outputFolder) const {
  SaveStringList(files, outputFolder + "Navi.html", lines_);
}

void NavigationPane::SavePages(platform::FileInterface& files,
                               const std::string& outputFolder) const {
  const std::vector<std::string>& pane = lines_.Lines();
  for (const NaviPage& page : pages_) {
    const auto insertAt = static_cast<std::size_t>(page.InsertAt);
    TStringList spliced;
    for (std::size_t i = 0; i < insertAt && i < pane.size(); ++i) spliced.Add(pane[i]);
    for (const std::string& line : page.Keeper.Lines.Lines()) spliced.Add(line);
    for (std::size_t j = insertAt + 1; j < pane.size(); ++j) spliced.Add(pane[j]);
    SaveStringList(files, outputFolder + page.Keeper.FileName, spliced);
  }
}
