#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "text/string_list.h"

// The full-text index of a help's written pages, as the script that its search page loads: each
// page's file and title, and its text cut at the anchors of its headings, each part with its
// heading. The text is what a reader sees: tags, scripts, styles and comments left out,
// character references decoded, blanks collapsed. It stays in the help's code page; a character
// reference that the code page may lack is written as a JavaScript escape.
class SearchIndex {
 public:
  // `indexEntries` are the help's index records: they give each heading's page, anchor and title,
  // in the list's code page, which must outlive the index.
  explicit SearchIndex(const TStringList& indexEntries);

  // A written page, in the help's order.
  void AddPage(std::string_view fileName, std::string_view html);

  // The index script, lines ending in CR LF.
  std::string Script() const;

  // How the help's first page looks: the tags that the search page copies (the head's style
  // sheets and styles, and the BODY tag), as written.
  const std::string& HeadStyle() const { return headStyle_; }
  const std::string& BodyTag() const { return bodyTag_; }

 private:
  struct PageText;
  void AddSection(int page, std::string_view anchor, const std::string& heading,
                  std::string_view text);

  const CodePage& codePage_;
  std::unordered_map<std::string, std::string> headings_;  // "page#anchor" to the heading's title
  std::string pages_;                                      // the script's page list, as written
  std::string sections_;                                   // the script's section list, as written
  int pageCount_ = 0;
  bool styleTaken_ = false;
  std::string headStyle_;
  std::string bodyTag_;
};

// A text of HTML as the index holds it (a JavaScript string's content): what a reader sees.
std::string SearchableText(std::string_view html, const CodePage& codePage);
