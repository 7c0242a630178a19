#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/diagnostics.h"
#include "convert/headings.h"
#include "convert/line_origin.h"
#include "text/packed_lines.h"

// A heading's table in a page, held as the heading's line and the number of the HeadingState its
// table was made with: the tables are about half of a page's bytes, and are made again when it is
// linked.
struct HeadingLine {
  std::int32_t Line;  // in the page's lines, which hold the heading's line there
  std::uint32_t State;
};

// A page of the help between the scan and the linking pass: its lines as the first conversion
// left them, but for its headings' tables. Every page waits for the whole index, so they are held
// compactly.
struct HelpPage {
  explicit HelpPage(std::string fileName) : FileName(std::move(fileName)) {}

  PackedLines Lines;
  std::vector<HeadingLine> Headings;  // in the order of their lines
  LineOrigins Origins;         // one per line when warnings are on, else none
  const std::string FileName;  // relative to the output folder
};

// "!search PAGE TITLE": the help's full-text search page and its title.
struct SearchRequest {
  std::string Page;  // none asked for when empty
  std::string Title;
  SourcePlace Place;
};

// The pages of one help in source order, and the two ends of its reading sequence.
struct HelpPages {
  std::vector<std::unique_ptr<HelpPage>> Pages;
  std::string MainPage;     // "!main": where the reading sequence starts
  std::string MainEndPage;  // "!mainend": the page after it links back to it
  SearchRequest Search;
  // What the headings' tables were made with, one for each run of headings that share it.
  std::vector<HeadingState> HeadingStates;

  void Add(std::string fileName) {
    CompleteCurrent();
    Pages.push_back(std::make_unique<HelpPage>(std::move(fileName)));
  }
  // The page that lines go to; none before the first page marker.
  HelpPage* Current() const { return Pages.empty() ? nullptr : Pages.back().get(); }
  // No more lines go to the current page: the room kept for them is given back.
  void CompleteCurrent() {
    if (Pages.empty()) return;
    Pages.back()->Lines.Compact();
    Pages.back()->Origins.shrink_to_fit();
    Pages.back()->Headings.shrink_to_fit();
  }
};
