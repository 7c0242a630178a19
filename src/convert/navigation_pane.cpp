/*
 * Builds the pane's lines and each section's own page side by side, then splices the two together
 * on saving. OpenSection prepares a section's entry in two forms, AddSubItem decides between them
 * by setting a flag, and the next OpenSection puts the chosen form into the pane. Calls must
 * therefore come in source order. Origins are kept in step with the lines, which holds only if
 * every call passes one or none does.
 */
#include "convert/navigation_pane.h"

#include <algorithm>
#include <utility>

#include "convert/list_files.h"
#include "text/format.h"

void NavigationPane::AddLine(std::string line, const LineOrigin* origin) {
  lines_.Add(std::move(line));
  if (origin != nullptr) origins_.push_back(*origin);
}

void NavigationPane::OpenSection(const NaviTarget& target, const LineOrigin* origin) {
  if (hasSubItems_) {
    NaviPage& previous = pages_.back();
    // The index of the closed entry in the pane is kept, as SavePages puts the page's own lines in
    // its place.
    previous.InsertAt = lines_.Add(pendingSubCloseLine_);
    // Index 1 is just below the section's opened entry, so the breaks enclose the sub-items.
    previous.Keeper.Lines.Insert(1, "<BR>");
    previous.Keeper.Lines.Add("<BR>");
    LineOrigins& pageOrigins = previous.Keeper.Origins;
    if (!pageOrigins.empty()) {
      // The two breaks take the opened entry's origin, keeping one origin per line: A, B, C
      // becomes A, A, B, C, A.
      pageOrigins.insert(pageOrigins.begin() + 1, pageOrigins.front());
      pageOrigins.push_back(pageOrigins.front());
    }
  } else {
    lines_.Add(pendingNoSubLine_);
  }
  // The line just added is the previous section's entry, empty before the first section.
  if (origin != nullptr) origins_.push_back(pendingOrigin_);
  // Taken before the page is added, so numbering starts at 0 and the first page is navi0.html.
  const int section = PageCount();
  const std::string naviFile = Format("navi%d.html", {section});
  NaviPage& page = pages_.emplace_back(naviFile);
  page.Keeper.Lines.Add(
      OpenSectionEntry(section, std::string(definitions_.Values("sub_open")), target));
  if (origin != nullptr) {
    page.Keeper.Origins.push_back(*origin);
    pendingOrigin_ = *origin;
  }
  // Both forms are made now, while the target is at hand; whether sub-items follow is not yet
  // known.
  pendingSubCloseLine_ =
      ClosedSectionEntry(section, naviFile, std::string(definitions_.Values("sub_close")), target);
  pendingNoSubLine_ =
      PlainSectionEntry(section, std::string(definitions_.Values("no_sub")), target);
  hasSubItems_ = false;
}

void NavigationPane::AddSubItem(const NaviTarget& target, const LineOrigin* origin) {
  if (pages_.empty()) return;
  hasSubItems_ = true;
  pages_.back().Keeper.Lines.Add(
      SubItemEntry(std::string(definitions_.Values("sub_item")), target));
  if (origin != nullptr) pages_.back().Keeper.Origins.push_back(*origin);
}

void NavigationPane::AddLargeHeading(const NaviTarget& target, const LineOrigin* origin) {
  // Its link joins the section's entry, which takes its origin when it has none of its own.
  if (origin != nullptr && (pendingOrigin_.Line == 0 || origin->Quiet)) pendingOrigin_ = *origin;
  const std::string link = LargeHeadingLink(target);
  // Either form may still be the one used, so both get the link.
  pendingNoSubLine_ += link;
  pendingSubCloseLine_ += link;
}

void NavigationPane::SavePane(platform::FileInterface& files,
                              const std::string& outputFolder) const {
  SaveStringList(files, outputFolder + "Navi.html", lines_);
}

void NavigationPane::SavePages(
    platform::FileInterface& files, const std::string& outputFolder,
    const std::function<void(int index, std::string ownText)>& saved) const {
  const std::vector<std::string>& pane = lines_.Lines();
  // The pane's text is made once; each page is spliced into it as it is written.
  std::vector<std::size_t> lineStarts;
  std::string paneText;
  for (const std::string& line : pane) {
    lineStarts.push_back(paneText.size());
    paneText += line;
    paneText += "\r\n";
  }
  // The extra entry marks the end of the text, so the line after the last one also has a start.
  lineStarts.push_back(paneText.size());
  std::string text;
  for (std::size_t index = 0; index < pages_.size(); ++index) {
    const NaviPage& page = pages_[index];
    const std::size_t insertAt = std::min(static_cast<std::size_t>(page.InsertAt), pane.size());
    std::string ownText = page.Keeper.Lines.Text();
    // For pane lines "a", "bb" and "c" the starts are 0, 3, 7 and 10; with insertAt 1, the first 3
    // bytes are kept, the page's text follows, and the pane resumes at 7.
    text.assign(paneText, 0, lineStarts[insertAt]);
    text += ownText;
    if (insertAt < pane.size()) text.append(paneText, lineStarts[insertAt + 1]);
    SaveText(files, outputFolder + page.Keeper.FileName, text);
    if (saved) saved(static_cast<int>(index), std::move(ownText));
  }
}
