/*
 * Fills HTML templates with titles, file names and anchor numbers and returns the text, keeping no
 * state between calls. Heading tables are split into a head and a tail, so that the help's own
 * title format or a column width can be joined in between before Format runs once over the whole.
 * Navigation entries are fixed templates whose title links open in "frame2", the name FrameHtml
 * gives its frame. Arguments follow the order of the placeholders, so a template and its
 * function's argument list must change together.
 */
#include "convert/html_templates.h"

#include "text/byte_string.h"
#include "text/format.h"

namespace {

constexpr const char* kSectionTableHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=2 RULES=GROUPS BORDER=1 BORDERCOLOR=0><COLGROUP><COL "
    "WIDTH=8><COL WIDTH=400></COLGROUP><TBODY><TR><TD WIDTH=8 HEIGHT=17 ALIGN=LEFT "
    "BGCOLOR=\"#808090\"><FONT FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\"></FONT></TD><TD WIDTH=400 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#548EBD\"><FONT FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\">";
// The command text, as second argument, fills this %s; the title format in front must use up the
// title, or the title would land here.
constexpr const char* kSectionTableTail =
    "</FONT></TD></TR><TR><TD WIDTH=8 HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#808090\"></TD><TD><FONT "
    "SIZE=\"-1\">%s</FONT></TD></TR></TBODY></TABLE><BR>";
constexpr const char* kSubItemTableHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=3 RULES=GROUPS BORDER=1 BORDERCOLOR=\"#808090\"><COLGROUP>"
    "<COL WIDTH=16><COL WIDTH=4><COL WIDTH=400><COL WIDTH=4></COLGROUP><TBODY><TR><TD WIDTH=4 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"><FONT FACE=\"Arial\" SIZE=2 "
    "COLOR=\"#FFFFFF\"></FONT></TD><TD WIDTH=200 ALIGN=LEFT BGCOLOR=\"#548EBD\"><FONT "
    "FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\">";
constexpr const char* kSubItemTableTail =
    "</FONT></TD><TD WIDTH=4 HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"></TD></TR><TR><TD WIDTH=4 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"></TD><TD><FONT SIZE=\"-1\">%s</FONT></TD><TD "
    "BGCOLOR=\"#c0c0e0\"></TD></TR></TBODY></TABLE><BR>";
// Breaks off inside a COL tag: the width and the tail's ">" complete it.
constexpr const char* kBoxTableHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=2 RULES=GROUPS BORDER=1 BORDERCOLOR=\"#606070\"><COLGROUP>"
    "<COL WIDTH=";
constexpr const char* kBoxTableTail =
    "><COL WIDTH=*></COLGROUP><TBODY><TR><TD BORDER=0 BGCOLOR=\"#e0e0f0\"></TD><TD "
    "BGCOLOR=\"#8080c0\"><FONT SIZE=\"-1\" FONT COLOR=\"#ffffff\">%s "
    "%s</FONT></TD></TR></TBODY></TABLE><BR>";

// The mark's link names no target, so it replaces the pane itself, while the title's link leaves
// the pane standing.
constexpr const char* kOpenEntry =
    "<A   ID=\"%d\" ><A HREF=\"Navi.html\">%s</A><A HREF=\"%s#%d\" "
    "target=\"frame2\"><B>%s</B></A><BR>";
constexpr const char* kClosedEntry =
    "<A   ID=\"%d\" ><A HREF=\"%s#%d\">%s</A><A HREF=\"%s#%d\" target=\"frame2\">%s</A><BR>";
constexpr const char* kPlainEntry =
    "<A   ID=\"%d\" >%s<A HREF=\"%s#%d\" target=\"frame2\">%s</A><BR>";
// Without an ID, a sub-item cannot be the goal of a "#" link in the pane.
constexpr const char* kSubItemEntry =
    "%s<A HREF=\"%s#%d\" target=\"frame2\"><FONT SIZE=\"-1\">%s</FONT></A><BR>";
constexpr const char* kLargeHeadingLink = "<BR><A HREF=\"%s#%d\" target=\"frame2\">%s</A><BR><BR>";

}  // namespace

std::string AnchorHtml(int anchor) {
  return Format("<A   ID=\"%d\" >", {anchor});
}

std::string SectionHeadingHtml(const std::string& titleFormat, const std::string& title,
                               const std::string& commandText) {
  return Format(kSectionTableHead + titleFormat + kSectionTableTail, {title, commandText});
}

std::string SubItemHeadingHtml(const std::string& titleFormat, const std::string& title,
                               const std::string& commandText) {
  return Format(kSubItemTableHead + titleFormat + kSubItemTableTail, {title, commandText});
}

std::string BoxHeadingHtml(std::size_t levelWidth, const std::string& title,
                           const std::string& commandText) {
  // A levelWidth of 24 gives WIDTH=24 for the first column; the second takes the remaining width.
  return Format(kBoxTableHead + std::to_string(levelWidth) + kBoxTableTail, {title, commandText});
}

std::string LargeHeadingHtml(const std::string& title) {
  return Format("<FONT SIZE=\"+1\">%s</FONT><HR>", {title});
}

std::string OpenSectionEntry(int section, const std::string& mark, const NaviTarget& target) {
  return Format(kOpenEntry, {section, mark, target.PageFile, target.Anchor, target.Title});
}

std::string ClosedSectionEntry(int section, const std::string& naviFile, const std::string& mark,
                               const NaviTarget& target) {
  // The section number goes in twice: section 7 with "Navi7.html" gives ID="7" and a mark link to
  // "Navi7.html#7", so the loaded pane scrolls to that section's entry.
  return Format(kClosedEntry,
                {section, naviFile, section, mark, target.PageFile, target.Anchor, target.Title});
}

std::string PlainSectionEntry(int section, const std::string& mark, const NaviTarget& target) {
  return Format(kPlainEntry, {section, mark, target.PageFile, target.Anchor, target.Title});
}

std::string SubItemEntry(const std::string& mark, const NaviTarget& target) {
  return Format(kSubItemEntry, {mark, target.PageFile, target.Anchor, target.Title});
}

std::string LargeHeadingLink(const NaviTarget& target) {
  return Format(kLargeHeadingLink, {target.PageFile, target.Anchor, target.Title});
}

std::string FrameHtml(const std::string& source) {
  // Renaming this frame means changing the target in every entry template too.
  return Format("<FRAME SRC=\"%s\" NAME=\"frame2\" SCROLLING=YES>", {source});
}

std::string RefreshHtml(const std::string& address) {
  // The 1 is the delay in seconds before the browser goes to the address.
  return Format("<HEAD><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"%d;URL=%s\"></HEAD>", {1, address});
}
