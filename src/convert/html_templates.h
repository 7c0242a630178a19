#pragma once

#include <cstddef>
#include <string>

// The HTML that headings, navigation entries and directives write, and nothing else. Where a
// template takes the help's own format ("!index1", "!index2"), errors of that format name it whole.

// Where pages find their images: the name follows, then the closing quote.
inline constexpr const char* kImageSourceStart = "<IMG SRC=\"../HelpImg/";

// The page lines of headings.
std::string AnchorHtml(int anchor);
std::string SectionHeadingHtml(const std::string& titleFormat, const std::string& title,
                               const std::string& commandText);
std::string SubItemHeadingHtml(const std::string& titleFormat, const std::string& title,
                               const std::string& commandText);
std::string BoxHeadingHtml(std::size_t levelWidth, const std::string& title,
                           const std::string& commandText);
std::string LargeHeadingHtml(const std::string& title);

// Where a navigation entry leads: a heading's anchor on its page.
struct NaviTarget {
  const std::string& PageFile;
  int Anchor;
  const std::string& Title;
};

// The entries of the navigation pane. `mark` is the help's own "sub_open", "sub_close", "no_sub"
// or "sub_item" definition.
std::string OpenSectionEntry(int section, const std::string& mark, const NaviTarget& target);
std::string ClosedSectionEntry(int section, const std::string& naviFile, const std::string& mark,
                               const NaviTarget& target);
std::string PlainSectionEntry(int section, const std::string& mark, const NaviTarget& target);
std::string SubItemEntry(const std::string& mark, const NaviTarget& target);
std::string LargeHeadingLink(const NaviTarget& target);

// The page lines of "!mainframe" and "!autojump".
std::string FrameHtml(const std::string& source);
std::string RefreshHtml(const std::string& address);
