#pragma once

#include <string>

#include "convert/convert_line.h"
#include "convert/diagnostics.h"
#include "convert/help_pages.h"
#include "convert/help_tables.h"
#include "convert/image_names.h"
#include "convert/inline_checks.h"
#include "convert/link_check.h"
#include "convert/navigation_pane.h"
#include "convert/search_index.h"
#include "convert/source_reader.h"
#include "platform/file_interface.h"
#include "platform/locked_file_interface.h"
#include "text/name_numbers.h"
#include "text/string_list.h"

// What the command line tells every converter.
struct ConvertSettings {
  std::string ProgramFolder;   // ends with a path delimiter; anchors "shortcut" and "actionstring"
  bool FixImageNames = false;  // a third command-line parameter switches on the image-name fixing
  ExpansionLimit Expansion = {};  // lowered by fuzz targets, which must stay fast
  CodePage AnsiCodePage = {};     // of the help's bytes
};

// The converter of one help source. Its steps, in the order ConvertSource runs them: Create (the
// constructor), ScanSource, SaveNavigationPane, LinkPages, SaveNavigationPages. Every file it reads
// or writes goes through `files`; the mistakes it meets go to `report`.
class TLeafwright {
 public:
  // Create: reads the source; raises "Cannot open file %s".
  TLeafwright(platform::FileInterface& files, const std::string& sourcePath,
              ConvertSettings settings, Diagnostics& report);
  TLeafwright(const TLeafwright&) = delete;
  TLeafwright& operator=(const TLeafwright&) = delete;

  // Every source line, included files expanded: pages, tables, headings and the navigation pane.
  // Ends by writing "Index.lst" into the output folder.
  void ScanSource(const std::string& StartTopic, const std::string& OutputFolder);
  // "Navi.html".
  void SaveNavigationPane(const std::string& OutputFolder);
  // Gives every page its neighbours in the reading sequence, converts its lines a second time and
  // writes it, page by page in order; a written page keeps its name but lets go of its lines.
  // Reports what stays unresolved. The writing overlaps the linking of the next pages. Ends with
  // the search page and its index when the help asks for them.
  void LinkPages(const std::string& OutputFolder);
  // The navigation pages.
  void SaveNavigationPages(const std::string& OutputFolder);
  // Reports the links of the written files that lead nowhere.
  void CheckLinks();

  const HelpPages& Pages() const { return pages_; }
  const HelpTables& Tables() const { return tables_; }
  const NavigationPane& Navigation() const { return navigation_; }
  const InlineConverter& Inline() const { return inline_; }
  int HeadingCount() const { return headingCount_; }

 private:
  void SaveSearchPage(const std::string& OutputFolder, const SearchIndex& index);

  // Shared by the thread that links pages and the one that writes them.
  platform::LockedFileInterface files_;
  std::string sourcePath_;
  ConvertSettings settings_;
  std::string source_;  // the file's bytes, let go of after the scan
  Diagnostics& report_;
  HelpTables tables_{settings_.AnsiCodePage};
  HelpPages pages_;
  NavigationPane navigation_{tables_.Definitions};
  ImageNameFixer images_{files_, settings_.FixImageNames, settings_.AnsiCodePage, &report_};
  InlineConverter inline_{tables_, images_};
  InlineChecks checks_{files_, tables_, report_, settings_.FixImageNames};
  NameNumbers sourceFiles_;  // named by the origins of the written lines
  LinkCheck links_{files_, report_, sourceFiles_, settings_.AnsiCodePage};
  int headingCount_ = 0;
};
