/*
 * Checks what a heading line becomes: a record in the index, lines on its page and entries in the
 * navigation pane. The first character of the line picks the kind, and topic, title, command and
 * icon follow as tokens. ScanWithHostTables first loads shortcuts and captions from two host
 * files, since a heading that names a command takes its text from them. The expected tables are
 * put together from constants that must match the converter's output byte for byte.
 */
#include <gtest/gtest.h>

#include "convert/headings.h"
#include "scan_test_support.h"

namespace {

// The page templates, written out as the pages must show them.
const std::string kSectionHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=2 RULES=GROUPS BORDER=1 BORDERCOLOR=0><COLGROUP><COL "
    "WIDTH=8><COL WIDTH=400></COLGROUP><TBODY><TR><TD WIDTH=8 HEIGHT=17 ALIGN=LEFT "
    "BGCOLOR=\"#808090\"><FONT FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\"></FONT></TD><TD WIDTH=400 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#548EBD\"><FONT FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\">";
// Stands between the two filled cells, so one table is head, caption, middle, last cell and tail.
const std::string kSectionMiddle =
    "</FONT></TD></TR><TR><TD WIDTH=8 HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#808090\"></TD><TD><FONT "
    "SIZE=\"-1\">";
const std::string kSectionTail = "</FONT></TD></TR></TBODY></TABLE><BR>";
const std::string kSubItemHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=3 RULES=GROUPS BORDER=1 BORDERCOLOR=\"#808090\"><COLGROUP>"
    "<COL WIDTH=16><COL WIDTH=4><COL WIDTH=400><COL WIDTH=4></COLGROUP><TBODY><TR><TD WIDTH=4 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"><FONT FACE=\"Arial\" SIZE=2 "
    "COLOR=\"#FFFFFF\"></FONT></TD><TD WIDTH=200 ALIGN=LEFT BGCOLOR=\"#548EBD\"><FONT "
    "FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\">";
const std::string kSubItemMiddle =
    "</FONT></TD><TD WIDTH=4 HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"></TD></TR><TR><TD WIDTH=4 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"></TD><TD><FONT SIZE=\"-1\">";
const std::string kSubItemTail =
    "</FONT></TD><TD BGCOLOR=\"#c0c0e0\"></TD></TR></TBODY></TABLE><BR>";

// `last` is the cell under the caption, which holds the shortcut or a command name in brackets.
std::string SectionTable(const std::string& caption, const std::string& last) {
  return kSectionHead + caption + kSectionMiddle + last + kSectionTail;
}
std::string SubItemTable(const std::string& caption, const std::string& last) {
  return kSubItemHead + caption + kSubItemMiddle + last + kSubItemTail;
}
// The width is a size_t so that a test can pass a value above INT_MAX. `text` is the title, a
// space and the shortcut, so a box without a shortcut ends in a space.
std::string BoxTable(std::size_t width, const std::string& text) {
  return "<TABLE FRAME=BOX CELLSPACING=0 COLS=2 RULES=GROUPS BORDER=1 BORDERCOLOR=\"#606070\">"
         "<COLGROUP><COL WIDTH=" +
         std::to_string(width) +
         "><COL WIDTH=*></COLGROUP><TBODY><TR><TD BORDER=0 BGCOLOR=\"#e0e0f0\"></TD><TD "
         "BGCOLOR=\"#8080c0\"><FONT SIZE=\"-1\" FONT COLOR=\"#ffffff\">" +
         text + "</FONT></TD></TR></TBODY></TABLE><BR>";
}

class HeadingsTest : public ScanFolderTest {
 protected:
  // The host's shortcut INI file and window-definition file, read by the first two lines.
  TLeafwright& ScanWithHostTables(const std::vector<std::string>& lines) {
    // Each action stands for one branch of the decoding. A six-character code is three places for
    // modifiers and three digits: "C__079" gives (Ctrl+O) and "CS_079" gives (Shift+Ctrl+O), 79
    // being the letter O. "___000" and "___300" give no shortcut, "C79" has the wrong length, and
    // "___abc" has no number and ends the scan.
    Write("host.ini",
          "[Quoravel]\r\nCount=6\r\n"
          "Act1.Name=keyed\r\nAct1.Shortcut=C__079\r\n"
          "Act2.Name=both\r\nAct2.Shortcut=CS_079\r\n"
          "Act3.Name=zero\r\nAct3.Shortcut=___000\r\n"
          "Act4.Name=odd\r\nAct4.Shortcut=C79\r\n"
          "Act5.Name=bad\r\nAct5.Shortcut=___abc\r\n"
          "Act6.Name=far\r\nAct6.Shortcut=___300\r\n");
    // "both" and "zero" also have shortcut codes, while "plain" and "bar" have captions only. The
    // caption of "bar" starts with "|", so its text comes from behind the empty field.
    Write("host.def",
          "form {\r\n"
          "  x both \"&Both caption|Tip\"\r\n"
          "  x zero Zero_caption\r\n"
          "  x plain Plain_caption|Tip\r\n"
          "  x bar |Second\r\n"
          "}\r\n");
    // The two directives go before the test's own lines, so the tables are full when the first
    // heading is read.
    std::vector<std::string> source = {"!shortcut host.ini Quoravel", "!actionstring host.def"};
    source.insert(source.end(), lines.begin(), lines.end());
    return Scan(source);
  }

  // Gives a fixed text when nothing is thrown, so a scan that wrongly succeeds fails the
  // comparison with a readable message. Exceptions of other types pass through and fail the test
  // by themselves.
  std::string ErrorOf(const std::vector<std::string>& lines) {
    try {
      ScanWithHostTables(lines);
    } catch (const LeafwrightError& error) {
      return error.what();
    }
    return "no error";
  }
};

TEST_F(HeadingsTest, IndexRecordsOfTopicTitleCommandAndIcon) {
  struct Row {
    std::string line;
    std::string record;
  };
  // A record is topic=page#anchor;title;shortcut;icon. Without a title token the topic serves as
  // title, and the title keeps its underscores here. Extra "]" marks before the topic are skipped,
  // but "]]]" keeps its last one, so a topic remains.
  const std::vector<Row> rows = {
      {":intro", "intro=p.html#0;intro;;"},
      {":]]intro Title", "intro=p.html#0;Title;;"},
      {"]]]", "]=p.html#0;];;"},
      {":", "=p.html#0;;;"},
      {"|t Open_a_file", "t=p.html#0;Open_a_file;;"},
      // No code and no caption: the command's own name, without "&", becomes the title.
      {"\\t Title &open", "t=p.html#0;open;;"},
      // No code, a caption: its first "|" field.
      {"*t Title plain", "t=p.html#0;Plain_caption;;"},
      {"*t Title bar", "t=p.html#0;Second;;"},
      // A six-character code without a caption keeps the title token.
      {":t Title keyed", "t=p.html#0;Title;(Ctrl+O);"},
      {":t Title &Keyed icon.gif more", "t=p.html#0;Title;(Ctrl+O);icon.gif"},
      {":t Title both", "t=p.html#0;Both_caption;(Shift+Ctrl+O);"},
      {":t Title zero", "t=p.html#0;Zero_caption;;"},
      {":t Title far", "t=p.html#0;Title;;"},
      // Any other code shows the command's name in brackets.
      {":t Title odd i.png", "t=p.html#0;Title;[odd];i.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    TLeafwright& converter = ScanWithHostTables({"[p.html", row.line});
    // Comparing the whole list also shows that the host tables add no records of their own.
    EXPECT_EQ(converter.Tables().IndexEntries.Lines(), std::vector<std::string>{row.record});
  }
}

TEST_F(HeadingsTest, PageLinesByMark) {
  struct Row {
    std::string line;
    std::string heading;  // the line below "<BR>" and the anchor; none for "*"
  };
  // A box is 8 wide for each "]", so "]]]x" gives 24. The "\" heading shows its caption but not
  // the shortcut, though "keyed" has one.
  const std::vector<Row> rows = {
      {":s Open_a_file", SectionTable("Open a file", "")},
      {":s Title both", SectionTable("Both caption", "(Shift+Ctrl+O)")},
      {"|s Sub_item odd", SubItemTable("Sub item", "[odd]")},
      {"]x Box", BoxTable(8, "Box ")},
      {"]]x Box keyed", BoxTable(16, "Box (Ctrl+O)")},
      {"]]]x Box", BoxTable(24, "Box ")},
      {"\\x Big_one keyed", "<FONT SIZE=\"+1\">Big one</FONT><HR>"},
      {"*x Hidden", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    TLeafwright& converter = ScanWithHostTables({"[p.html", "*a", row.line});
    // The heading "*a" takes anchor 0, so the tested one must get 1. A "*" heading leaves a <BR>
    // and an anchor but shows no text.
    std::vector<std::string> expected = {"<BR>", "<A   ID=\"0\" >", "<BR>", "<A   ID=\"1\" >"};
    if (!row.heading.empty()) expected.push_back(row.heading);
    EXPECT_EQ(PageLines(converter, 0), expected);
  }
}

// A page holds its headings' lines and makes their tables again when it is linked: with the host's
// tables and the index formats as they stood at each heading, however they grew below it.
TEST_F(HeadingsTest, TablesMadeAgainAsTheyStoodAtTheHeading) {
  ScanWithHostTables({});  // writes the host's files
  TLeafwright& converter =
      Scan({"[p.html", ":a Title both", "|b Sub_item odd", "!shortcut host.ini Quoravel",
            "!actionstring host.def", "!index1 <I>%s</I>", ":c Title both", "|d Sub_item odd"});
  const std::vector<std::string> lines = PageLines(converter, 0);
  // Each of the four headings adds three lines, <BR>, anchor and table, so the tables stand at 2,
  // 5, 8 and 11. ASSERT stops the test before an index could run past the end.
  ASSERT_EQ(lines.size(), 12U);
  EXPECT_EQ(lines[2], SectionTable("both", ""));  // a command unknown so far is the title
  EXPECT_EQ(lines[5], SubItemTable("odd", ""));
  // The same heading text as at the top, now with the caption, the shortcut and the new template.
  // The sub-item below keeps its plain caption, because "!index1" serves sections only.
  EXPECT_EQ(lines[8], SectionTable("<I>Both caption</I>", "(Shift+Ctrl+O)"));
  EXPECT_EQ(lines[11], SubItemTable("Sub item", "[odd]"));
}

// 2^28 levels, a token of 256 MiB, make a width beyond every 32-bit integer; the token is too
// large for a test, so the heading is given its width directly.
TEST(HeadingHtml, ABoxWiderThanAnyIntegerKeepsItsWidth) {
  Heading heading;
  heading.Mark = ']';
  heading.DisplayTitle = "Deep";
  // 8 * 2^28 is 2147483648, and 8 more makes 2147483656, just past INT_MAX. The size_t in the
  // shift keeps the arithmetic from overflowing an int.
  heading.LevelWidth = 8 + 8 * (std::size_t{1} << 28);
  EXPECT_EQ(HeadingHtml(heading, "%s", "%s"), BoxTable(2147483656, "Deep "));
}

TEST_F(HeadingsTest, CaptionTemplatesArePartOfTheFormat) {
  struct Row {
    std::string directive;
    std::string line;
    std::string heading;
  };
  // The template is put into the table's format first, and the title and the last text then fill
  // the placeholders in order. A template without a placeholder therefore lets the title slip into
  // the lower cell, and the shortcut is not shown. "%5s" pads "Abc" to five characters, "%%" gives
  // one "%", and "%0:s" names the first argument outright, after which the next "%s" takes the
  // second.
  const std::vector<Row> rows = {
      {"!index1 <%s>", ":t Title keyed", SectionTable("<Title>", "(Ctrl+O)")},
      {"!index1", ":t Title keyed", SectionTable("", "Title")},
      {"!index1 100%%", ":t Title keyed", SectionTable("100%", "Title")},
      {"!index1 %5s", ":t Abc keyed", SectionTable("  Abc", "(Ctrl+O)")},
      {"!index1 %0:s", ":t Title keyed", SectionTable("Title", "(Ctrl+O)")},
      {"!index2 [%s]", "|t Title keyed", SubItemTable("[Title]", "(Ctrl+O)")},
      {"!index2 x", "|t Title keyed", SubItemTable("x", "Title")},
      // Each template serves only its own kind.
      {"!index1 x", "|t Title keyed", SubItemTable("Title", "(Ctrl+O)")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.directive);
    TLeafwright& converter = ScanWithHostTables({row.directive, "[p.html", row.line});
    EXPECT_EQ(PageLines(converter, 0).back(), row.heading);
  }
}

TEST_F(HeadingsTest, ErrorsEndTheScan) {
  struct Row {
    std::vector<std::string> lines;
    std::string message;
  };
  // The message quotes the whole format with the template already in it. "%s%s" asks for three
  // texts where two are given, and "%d" meets a text where it wants a number.
  const std::string sectionFormat = kSectionHead + "%s%s" + kSectionMiddle + "%s" + kSectionTail;
  const std::string subItemFormat = kSubItemHead + "%d" + kSubItemMiddle + "%s" + kSubItemTail;
  const std::vector<Row> rows = {
      {{"[p.html", ":t Title bad"}, "'abc' is not a valid integer value"},
      // Before the first page marker the code is decoded all the same.
      {{":t Title bad"}, "'abc' is not a valid integer value"},
      {{"!index1 %s%s", "[p.html", ":t"}, "No argument for format '" + sectionFormat + "'"},
      {{"!index2 %d", "[p.html", "|t"},
       "Format '" + subItemFormat + "' invalid or incompatible with argument"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(ErrorOf(row.lines), row.message);
  }
}

TEST_F(HeadingsTest, NavigationPaneWithSectionsSubItemsAndLinks) {
  TLeafwright& converter = Scan({
      "!def sub_open [-]", "!def sub_close [+]", "!def no_sub [.]", "!def sub_item -",
      "\\pre Before",    // 0: before any page and section
      "[a.html",         //
      "|orphan Orphan",  // 1: no section yet
      ":one One",        // 2
      "|s1 Sub_1",       // 3
      "\\big Big",       // 4
      ":two Two",        // 5: closes "one" with sub-items
      ":three Three",    // 6: closes "two" without
      "|s2 Sub_2",       // 7: the last section is never closed
      "]box",            // 8
  });
  // The first line collects what comes before any section. A section gets its line in the pane
  // only when the next one opens, so "Three" has none. With sub-items its marker is "[+]" and
  // links to the section's own page; without, it is a plain "[.]". "Big" joins the line of the
  // open section, and the sub-item without a section appears nowhere in the pane.
  EXPECT_EQ(converter.Navigation().Lines().Lines(),
            (std::vector<std::string>{
                "<BR><A HREF=\"#0\" target=\"frame2\">Before</A><BR><BR>",
                "<A   ID=\"0\" ><A HREF=\"navi0.html#0\">[+]</A><A HREF=\"a.html#2\" "
                "target=\"frame2\">One</A><BR><BR><A HREF=\"a.html#4\" "
                "target=\"frame2\">Big</A><BR><BR>",
                "<A   ID=\"1\" >[.]<A HREF=\"a.html#5\" target=\"frame2\">Two</A><BR>",
            }));
  // Every section has a page from the moment it opens, the last one included, although the pane
  // never lists it.
  ASSERT_EQ(converter.Navigation().PageCount(), 3);
  const THTMLKeeper& one = converter.Navigation().Page(0);
  EXPECT_EQ(one.FileName, "navi0.html");
  // Closing a section that has sub-items puts a <BR> line before and after them. The page of "two"
  // has no sub-items and that of "three" is never closed, so neither has these lines.
  EXPECT_EQ(one.Lines.Lines(),
            (std::vector<std::string>{
                "<A   ID=\"0\" ><A HREF=\"Navi.html\">[-]</A><A HREF=\"a.html#2\" "
                "target=\"frame2\"><B>One</B></A><BR>",
                "<BR>",
                "-<A HREF=\"a.html#3\" target=\"frame2\"><FONT SIZE=\"-1\">Sub 1</FONT></A><BR>",
                "<BR>",
            }));
  const THTMLKeeper& two = converter.Navigation().Page(1);
  EXPECT_EQ(two.FileName, "navi1.html");
  EXPECT_EQ(two.Lines.Lines(),
            (std::vector<std::string>{"<A   ID=\"1\" ><A HREF=\"Navi.html\">[-]</A><A "
                                      "HREF=\"a.html#5\" target=\"frame2\"><B>Two</B></A><BR>"}));
  const THTMLKeeper& three = converter.Navigation().Page(2);
  EXPECT_EQ(three.Lines.Lines(),
            (std::vector<std::string>{
                "<A   ID=\"2\" ><A HREF=\"Navi.html\">[-]</A><A HREF=\"a.html#6\" "
                "target=\"frame2\"><B>Three</B></A><BR>",
                "-<A HREF=\"a.html#7\" target=\"frame2\"><FONT SIZE=\"-1\">Sub 2</FONT></A><BR>",
            }));
  // Every heading with a page has its record; anchors count the heading before the page too.
  EXPECT_EQ(converter.Tables().IndexEntries.Count(), 8);
  EXPECT_EQ(converter.Tables().IndexEntries.Get(0), "orphan=a.html#1;Orphan;;");
  EXPECT_EQ(converter.Tables().IndexEntries.Get(7), "box=a.html#8;box;;");
}

TEST_F(HeadingsTest, SectionsBeforeThePageNameNoPageFile) {
  TLeafwright& converter = Scan({":first First", "|sub Sub", "[a.html", ":second Second"});
  // The links are "#0" and "#1" with no file name, since no page was open yet. None of the marker
  // texts is defined, so they come out empty, but the link around the first marker is still
  // written.
  EXPECT_EQ(converter.Navigation().Lines().Lines(),
            (std::vector<std::string>{"",
                                      "<A   ID=\"0\" ><A HREF=\"navi0.html#0\"></A><A HREF=\"#0\" "
                                      "target=\"frame2\">First</A><BR>"}));
  EXPECT_EQ(converter.Navigation().Page(0).Lines.Lines(),
            (std::vector<std::string>{
                "<A   ID=\"0\" ><A HREF=\"Navi.html\"></A><A HREF=\"#0\" "
                "target=\"frame2\"><B>First</B></A><BR>",
                "<BR>",
                "<A HREF=\"#1\" target=\"frame2\"><FONT SIZE=\"-1\">Sub</FONT></A><BR>",
                "<BR>",
            }));
  EXPECT_EQ(converter.Tables().IndexEntries.Lines(),
            std::vector<std::string>{"second=a.html#2;Second;;"});
  // The two headings before the page used up anchors 0 and 1.
  EXPECT_EQ(PageLines(converter, 0)[1], "<A   ID=\"2\" >");
}

TEST_F(HeadingsTest, OneSectionGivesAnEmptyNavigationLineAndOnePage) {
  TLeafwright& converter = Scan({"[a.html", ":only"});
  // With no second section to close it, the only section never reaches the pane; just the empty
  // opening line is there.
  EXPECT_EQ(converter.Navigation().Lines().Lines(), std::vector<std::string>{""});
  ASSERT_EQ(converter.Navigation().PageCount(), 1);
  EXPECT_EQ(converter.Navigation().Page(0).FileName, "navi0.html");
}

}  // namespace
