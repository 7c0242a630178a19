#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/diagnostics.h"
#include "convert/help_pages.h"

// The script of the search page: the search itself, written into the page as it is.
std::string_view SearchScript();

// The index script beside a search page: "search.html" gives "search_index.js".
std::string SearchIndexName(std::string_view pageName);

// Why the search page that a help asks for cannot be written, as a warning at its directive;
// none when it can.
std::optional<Diagnostic> SearchPageFault(const HelpPages& pages);

// What the search page shows, in the help's code page.
struct SearchPageLooks {
  std::string_view Charset;
  std::string_view NothingFound;  // what it says when no section holds every word
  std::string_view HeadStyle;     // the help's style sheets, as its first page's head has them
  std::string_view BodyTag;       // the help's first BODY tag; a plain one when empty
};

// The search page, lines ending in CR LF: a box for the words and a list of results, with the
// index script loaded in the page's charset.
std::string SearchPageHtml(const SearchRequest& search, const SearchPageLooks& looks);
