#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/diagnostics.h"
#include "convert/line_origin.h"
#include "text/packed_lines.h"

// A page of the help between the scan and the linking pass: its lines as the first conversion
// left them. Every page waits for the whole index, so they are held compactly.
struct HelpPage {
  explicit HelpPage(std::string fileName) : FileName(std::move(fileName)) {}

  PackedLines Lines;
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
  }
};
