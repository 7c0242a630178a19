#pragma once

#include <memory>
#include <string>
#include <vector>

#include "convert/html_keeper.h"

// The pages of one help in source order, and the two ends of its reading sequence.
struct HelpPages {
  std::vector<std::unique_ptr<THTMLKeeper>> Pages;
  std::string MainPage;     // "!main": where the reading sequence starts
  std::string MainEndPage;  // "!mainend": the page after it links back to it

  void Add(std::string fileName) {
    Pages.push_back(std::make_unique<THTMLKeeper>(std::move(fileName)));
  }
  // The page that lines go to; none before the first page marker.
  THTMLKeeper* Current() const { return Pages.empty() ? nullptr : Pages.back().get(); }
};
