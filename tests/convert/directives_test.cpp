/*
 * Scans small sources written to a folder and checks what each "!" directive leaves behind: page
 * lines, main page names, definitions, heading templates, included text and the host's tables.
 * Scan returns the converter, whose pages and tables the tests then read, and ScanError gives the
 * message of a scan that fails. Helper files must be written before the scan that names them.
 * Directives act in source order, so many cases turn on what stands above or below them.
 */
#include <gtest/gtest.h>

#include "scan_test_support.h"

namespace {

class DirectivesTest : public ScanFolderTest {};

TEST_F(DirectivesTest, PageLinesOfMainframeAndAutojump) {
  struct Row {
    const char* name;
    std::string startTopic;
    std::vector<std::string> source;
    std::vector<std::string> page;
  };
  const std::string jump = "<HEAD><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"1;URL=";
  // "!mainframe" shows its first file without a start topic and its second with one; a token left
  // out gives an empty SRC. "!autojump" resolves the topic against the headings seen so far: below
  // ":intro" it jumps to "f.html#0", but above ":later" it can only write the bare name. In the
  // last case a blank after "!" leaves the directive without a name, and "!includes" is not taken
  // for "!include", which would fail for want of the file.
  const std::vector<Row> rows = {
      {"mainframe without a start topic",
       "",
       {"[f.html", "!mainframe a.html b.html"},
       {"<FRAME SRC=\"a.html\" NAME=\"frame2\" SCROLLING=YES>"}},
      {"mainframe with a start topic",
       "intro",
       {"[f.html", "!MainFrame a.html b.html"},
       {"<FRAME SRC=\"b.html\" NAME=\"frame2\" SCROLLING=YES>"}},
      {"mainframe with a missing token",
       "intro",
       {"[f.html", "!mainframe a.html"},
       {"<FRAME SRC=\"\" NAME=\"frame2\" SCROLLING=YES>"}},
      {"autojump without a start topic", "", {"[f.html", "!autojump"}, {jump + "\"></HEAD>"}},
      {"autojump to an indexed topic",
       "Intro",
       {"[f.html", ":intro", "!AUTOJUMP"},
       {"<BR>", "<A   ID=\"0\" >", "", jump + "f.html#0\"></HEAD>"}},
      {"autojump to a topic further down",
       "later",
       {"[f.html", "!autojump", ":later"},
       {jump + "later\"></HEAD>", "<BR>", "<A   ID=\"0\" >", ""}},
      {"nothing before the first marker",
       "intro",
       {"!mainframe a.html b.html", "!autojump", "[f.html"},
       {}},
      {"unknown names and a lone mark do nothing",
       "",
       {"[f.html", "!", "! def a b", "!unknown x y", "!includes x"},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TLeafwright& converter = Scan(row.source, row.startTopic);
    std::vector<std::string> page = PageLines(converter, 0);
    // The heading table itself is not this test's business.
    for (std::string& line : page) {
      // The line is emptied, not removed, so the rows still show where a table stood.
      if (line.rfind("<TABLE", 0) == 0) line.clear();
    }
    EXPECT_EQ(page, row.page);
    // No row defines anything, "! def a b" included.
    EXPECT_EQ(converter.Tables().Definitions.Count(), 0);
  }
}

TEST_F(DirectivesTest, MainMarksTheCurrentPage) {
  TLeafwright& before = Scan({"!main", "!mainend", "[a.html"});
  EXPECT_EQ(before.Pages().MainPage, "");
  EXPECT_EQ(before.Pages().MainEndPage, "");
  // Each directive takes the page open at that moment: "!Main" stands under "[a.html" and
  // "!mainEnd" under "[c.html".
  TLeafwright& after = Scan({"[a.html", "!Main", "[b.html", "[c.html", "!mainEnd"});
  EXPECT_EQ(after.Pages().MainPage, "a.html");
  EXPECT_EQ(after.Pages().MainEndPage, "c.html");
}

TEST_F(DirectivesTest, DefinitionsAppendAndTheFirstWins) {
  TLeafwright& converter =
      Scan({"!def sub_item x", "!DEF sub_item y", "!def name", "!def sig 'One Two'"});
  // A repeated name is appended and not replaced, a name alone gets an empty value, and the quotes
  // make "One Two" one token.
  const std::vector<std::string> expected = {"sub_item=x", "sub_item=y", "name=", "sig=One Two"};
  EXPECT_EQ(converter.Tables().Definitions.Lines(), expected);
  EXPECT_EQ(converter.Tables().Definitions.Values("SUB_ITEM"), "x");
}

TEST_F(DirectivesTest, CaptionTemplatesApplyToTheHeadingsBelow) {
  TLeafwright& converter =
      Scan({"[p.html", ":a A", "!index1 <I>%s</I>", ":b B", "!index1", ":c C"});
  std::vector<std::string> cells;
  for (const std::string& line : PageLines(converter, 0)) {
    // The narrow left cell uses the same white font, so the search starts at the caption cell's
    // background colour. A line without that colour gives npos from both searches and is skipped.
    const std::size_t at = line.find("COLOR=\"#FFFFFF\">", line.find("#548EBD"));
    if (at == std::string::npos) continue;
    // 16 is the length of the text just found, so the caption starts right behind it.
    const std::size_t begin = at + 16;
    cells.push_back(line.substr(begin, line.find("</FONT>", begin) - begin));
  }
  // A bare "!index1" sets an empty template and does not bring back the default, so the caption
  // cell of "C" is empty.
  const std::vector<std::string> expected = {"A", "<I>B</I>", ""};
  EXPECT_EQ(cells, expected);
}

TEST_F(DirectivesTest, IncludedLinesAreScannedInPlace) {
  Write("part.txt", Crlf({"p1", "!include sub/inner.txt", "p3"}));
  Write("sub/inner.txt", Crlf({"i1", "[q.html", "i2"}));
  TLeafwright& converter = Scan({"[p.html", "!Include part.txt", "after", "!include part.txt"});
  // The marker inside the inner file opens a page that goes on after both includes end, so "p3"
  // and "after" land on it. The second include meets the same marker and opens a third page.
  // Including a file again once it has ended is no cycle.
  EXPECT_EQ(PageLines(converter, 0), (std::vector<std::string>{"p1", "i1"}));
  EXPECT_EQ(PageLines(converter, 1), (std::vector<std::string>{"i2", "p3", "after", "p1", "i1"}));
  EXPECT_EQ(PageLines(converter, 2), (std::vector<std::string>{"i2", "p3"}));
}

TEST_F(DirectivesTest, AssociationsTakeTheirPrefixAndReplaceEachOther) {
  Write("one.lst", Crlf({"a=x.html#1;A;;", "plain", "b=c=d"}));
  Write("two.lst", Crlf({"z=y.html#2;;;"}));
  TLeafwright& first = Scan({"!associate one.lst ../one/"});
  // The prefix goes behind the first "=", or to the front of a line that has none: "b=c=d" becomes
  // "b=../one/c=d".
  const std::vector<std::string> expected = {"a=../one/x.html#1;A;;", "../one/plain",
                                             "b=../one/c=d"};
  EXPECT_EQ(first.Tables().Associations.Lines(), expected);
  EXPECT_EQ(first.Tables().Associations.Values("A"), "../one/x.html#1;A;;");
  TLeafwright& second = Scan({"!associate one.lst ../one/", "!associate two.lst"});
  // A second "!associate" replaces the whole table, and without a prefix the lines stay as they
  // are.
  EXPECT_EQ(second.Tables().Associations.Lines(), std::vector<std::string>{"z=y.html#2;;;"});
}

TEST_F(DirectivesTest, HostTablesComeFromTheProgramFolder) {
  Write("keys.ini", "[Main]\r\nCount=2\r\nAct1.Name=FileOpen\r\nAct1.Shortcut=C__079\r\n");
  Write("forms/main.dfm", "form {\r\n  a FileOpen \"&Open file\"\r\n}\r\n");
  TLeafwright& converter = Scan({"!shortcut keys.ini main", "!actionstring forms/main.dfm"});
  // Count promises two actions but only the first is there; the second still adds a line, with "-"
  // for its name and "___000" for its code.
  const std::vector<std::string> shortcuts = {"FileOpen=C__079", "-=___000"};
  EXPECT_EQ(converter.Tables().Shortcuts.Lines(), shortcuts);
  EXPECT_EQ(converter.Tables().Captions.Lines(), std::vector<std::string>{"fileopen=Open_file"});
}

TEST_F(DirectivesTest, FilesThatCannotBeReadEndTheScanAtTheirLine) {
  Write("self.txt", Crlf({"!include self.txt"}));
  // The directive is the second line of each source. Only the file that includes itself reports
  // another place, because the cycle is met on its own first line.
  const std::string at = PathOf("help.txt") + ":2|";
  struct Row {
    std::string directive;
    std::string expected;
  };
  // Without a file name the path is the scan folder itself, which cannot be opened as a file.
  const std::vector<Row> rows = {
      {"!include gone.txt", at + "Cannot open file " + PathOf("gone.txt")},
      {"!include", at + "Cannot open file " + Folder()},
      {"!associate gone.lst x", at + "Cannot open file " + PathOf("gone.lst")},
      {"!actionstring gone.dfm", at + "File not found"},
      {"!actionstring", at + "File access denied"},
      {"!include self.txt", PathOf("self.txt") + ":1|Include cycle: " + PathOf("self.txt")},
      {"!include help.txt", at + "Include cycle: " + PathOf("help.txt")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.directive);
    EXPECT_EQ(ScanError({"[p.html", row.directive}), row.expected);
  }
}

TEST_F(DirectivesTest, ShortcutFilesThatCannotBeReadAddNothing) {
  Write("keys.ini", "[Main]\r\nCount=1\r\n");
  // A missing file or section, and a missing token naming the folder itself, are no error.
  TLeafwright& converter =
      Scan({"!shortcut gone.ini main", "!shortcut keys.ini other", "!shortcut"});
  EXPECT_EQ(converter.Tables().Shortcuts.Count(), 0);
}

}  // namespace
