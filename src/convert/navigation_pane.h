#pragma once

#include <deque>
#include <functional>
#include <string>

#include "convert/html_keeper.h"
#include "convert/html_templates.h"
#include "platform/file_interface.h"
#include "text/string_list.h"

// The navigation pane: "Navi.html" with every section closed, and one "navi%d.html" per section
// that shows the same pane with that section opened on its sub-items. A section's closed entry is
// known only when the next section starts (it depends on whether sub-items followed), so each
// section's entry is written into the pane one section late.
class NavigationPane {
 public:
  // The entry marks come from the help's definitions as they stand when each entry is made.
  explicit NavigationPane(const TStringList& definitions) : definitions_(definitions) {}

  // Each line keeps the `origin` it is given, when warnings are on, for the check of its links.

  // A "##" line of the source, as it stands.
  void AddLine(std::string line, const LineOrigin* origin = nullptr);
  // ":" closes the previous section in the pane and opens its own navigation page.
  void OpenSection(const NaviTarget& target, const LineOrigin* origin = nullptr);
  // "|" adds an entry to the open section's page; before the first section it has none.
  void AddSubItem(const NaviTarget& target, const LineOrigin* origin = nullptr);
  // "\" adds a link below the entry of the open section.
  void AddLargeHeading(const NaviTarget& target, const LineOrigin* origin = nullptr);

  const TStringList& Lines() const { return lines_; }
  const LineOrigins& Origins() const { return origins_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The page's own lines, before they are spliced into the pane.
  const THTMLKeeper& Page(int index) const { return pages_[index].Keeper; }
  // The 0-based line of the pane that the page's own lines replace.
  int PageInsertAt(int index) const { return pages_[index].InsertAt; }

  // "Navi.html".
  void SavePane(platform::FileInterface& files, const std::string& outputFolder) const;
  // Every navigation page: the pane's lines before the section's closed entry, the page's own
  // lines in that entry's place, then the rest. `saved` is given each page's own text once the
  // page is written.
  void SavePages(platform::FileInterface& files, const std::string& outputFolder,
                 const std::function<void(int index, std::string ownText)>& saved = {}) const;

 private:
  struct NaviPage {
    explicit NaviPage(std::string fileName) : Keeper(std::move(fileName)) {}
    THTMLKeeper Keeper;
    int InsertAt = 0;  // the line of the pane that this page replaces
  };

  const TStringList& definitions_;
  TStringList lines_;
  LineOrigins origins_;
  std::deque<NaviPage> pages_;
  bool hasSubItems_ = false;
  std::string pendingSubCloseLine_;
  std::string pendingNoSubLine_;
  LineOrigin pendingOrigin_;  // of the open section's entry
};
