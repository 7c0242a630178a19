/*
 * Runs single source lines through the two inline conversions and compares the HTML they leave.
 * The fixture fills the tables in which %references% and @variables@ are looked up, and a test
 * that needs more entries adds them before it converts. First and Second stand for the two passes,
 * and what the first cannot resolve must come out in a form the second can still read. Unclosed
 * marks, unknown names, two-byte characters and very long lines are covered as closely as ordinary
 * text.
 */
#include <climits>
#include <string>
#include <vector>

#include "convert/inline_test_support.h"

namespace {

const std::string kSaveImage = "<IMG SRC=\"../HelpImg/save.bmp\" WIDTH=\"16\" HEIGHT=\"16\">";
// What the fixture's record "edit.html#3;Save_File;(Ctrl+S);save.bmp" expands to: the icon, a link
// whose title shows "_" as a space, then the shortcut in bold.
const std::string kSave = kSaveImage + "<A HREF=\"edit.html#3\">Save File</A><B>(Ctrl+S)</B>";

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

class ConvertLineTest : public ConverterTest {
 protected:
  // The base set-up has to come first, as the entries go into its tables. The Shift_JIS test calls
  // this a second time after it changes the code page.
  void SetUp() override {
    ConverterTest::SetUp();
    tables_->IndexEntries.Add("save=edit.html#3;Save_File;(Ctrl+S);save.bmp");
    tables_->Captions.Add("open=Open_File");
    // "page=x" only makes the name known: no expected text shows the "x", since the page number
    // takes its place. The "$" in "sig" shows whether an inserted value is converted again.
    for (const char* definition : {"next=Next", "prev=Prev", "page=x", "sig=One$Two"}) {
      tables_->Definitions.Add(definition);
    }
  }

  // The linking pass's conversion, on the page with index 2 between "a.html" and "b.html".
  std::string Second(const std::string& line) {
    return SecondConversion(line, "a.html", "b.html", 2);
  }
};

TEST_F(ConvertLineTest, TextLinesThroughBothConversions) {
  struct Row {
    std::string line, first, second;
  };
  // An unclosed "%" drops the rest of the line, while an unclosed "@name" is kept and gains an "@"
  // in each pass. A variable that closes on the last byte is left for the second pass with an
  // extra "@": "Page @page@" becomes "Page @page@@", then "Page -2-". Elsewhere in a line the
  // first pass already replaces @page@ with nothing. An unknown %name% is wrapped in <B> by both
  // passes, hence the doubled tags.
  const std::vector<Row> rows = {
      {"", "", ""},
      {"a$b", "a<BR>b", "a<BR>b"},
      {"50%", "50", "50"},
      {"100% sure", "100", "100"},
      {"a %b c", "a ", "a "},
      {"mail@", "mail", "mail"},
      {"a@@b", "a@@b", "a@@b"},
      {"%%", "<B>%%</B>", "<B><B>%%</B></B>"},
      {"@@", "@@@", "@@"},
      {"@#Logo.GIF@ text", "<IMG SRC=\"../HelpImg/logo.gif\"> text",
       "<IMG SRC=\"../HelpImg/logo.gif\"> text"},
      {"see @#Logo.GIF@", "see <IMG SRC=\"../HelpImg/logo.gif\">",
       "see <IMG SRC=\"../HelpImg/logo.gif\">"},
      {"@#@", "<IMG SRC=\"../HelpImg/\">", "<IMG SRC=\"../HelpImg/\">"},
      {"%save%", kSave, kSave},
      {"see %SAVE% here", "see " + kSave + " here", "see " + kSave + " here"},
      {"%@save%", kSaveImage + "Save File<B>(Ctrl+S)</B>", kSaveImage + "Save File<B>(Ctrl+S)</B>"},
      {"%#save%", "<A HREF=\"edit.html#3\"></A><B>(Ctrl+S)</B>",
       "<A HREF=\"edit.html#3\"></A><B>(Ctrl+S)</B>"},
      {"%open%", "Open File<B></B>", "Open File<B></B>"},
      {"%none%", "<B>%none%</B>", "<B><B>%none%</B></B>"},
      {"%@none%", "%@none%", "%@none%"},
      {"%#none%", "<B>%none%</B>", "<B><B>%none%</B></B>"},
      {"%+none%", "<B>%none%</B>", "<B><B>%none%</B></B>"},
      {"x @undefined@ y", "x @undefined@ y", "x @undefined@ y"},
      {"@next@ more", "@next@ more", "<A HREF=\"b.html\">Next</A> more"},
      {"@Next@ more", "@Next@ more", "<A HREF=\"b.html\">Next</A> more"},
      {"@prev@|@next@.", "@prev@|@next@.",
       "<A HREF=\"a.html\">Prev</A>|<A HREF=\"b.html\">Next</A>."},
      {"Page @page@", "Page @page@@", "Page -2-"},
      {"@page@ of 9", " of 9", " of 9"},
      {"@sig@ end", "One$Two end", "One<BR>Two end"},
      {"a@b", "a@b@", "a@b@@"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const std::string first = First(row.line);
    EXPECT_EQ(first, row.first);
    // The second pass gets the first one's real output, not the source line, so a row also proves
    // that the two fit together.
    EXPECT_EQ(Second(first), row.second);
  }
}

TEST_F(ConvertLineTest, RawLinesLoseTheirMarkOnly) {
  EXPECT_EQ(First("#x %a% @b@ $"), "x %a% @b@ $");
  EXPECT_EQ(First("##x"), "#x");
  EXPECT_EQ(First("#"), "");
}

TEST_F(ConvertLineTest, NeighboursAndPageNumbersOfTheLinkingPass) {
  struct Row {
    std::string previous, next;
    int page;
    std::string expected;
  };
  const std::string line = "@prev@|@next@|@page@.";
  // A neighbour of "-" means there is none and gives empty text, while an empty name leaves the
  // variable as written. Page 0 prints no number.
  const std::vector<Row> rows = {
      {"a.html", "c.html", 1, "<A HREF=\"a.html\">Prev</A>|<A HREF=\"c.html\">Next</A>|-1-."},
      {"-", "-", 0, "||."},
      {"-", "b.html", 0, "|<A HREF=\"b.html\">Next</A>|."},
      {"", "", 0, "@prev@|@next@|."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.previous + " " + row.next);
    EXPECT_EQ(SecondConversion(line, row.previous, row.next, row.page), row.expected);
  }
  // The extra "@" left by the first pass goes away even when the number is empty.
  EXPECT_EQ(SecondConversion("Page @page@@", "-", "-", 0), "Page ");
}

TEST_F(ConvertLineTest, ReferencePrefixesAndLookups) {
  for (const char* entry : {"both=index.html#1;From_Index;;", "bare=bare.html", "spaced=a b;c",
                            "many=p.html#1;T_1;C_2;Icon.GIF;x;y"}) {
    tables_->IndexEntries.Add(entry);
  }
  tables_->Associations.Add("both=assoc.html#1;From_Associations;;");
  tables_->Associations.Add("other=other.html#2;Other_Help;[Cmd];o.gif");
  tables_->Captions.Add("both=Caption");

  struct Row {
    std::string line, expected;
  };
  const std::string otherImage = "<IMG SRC=\"../HelpImg/o.gif\" WIDTH=\"16\" HEIGHT=\"16\">";
  // Without a prefix the index is asked first, then the associations, then the captions; "+"
  // passes over the index. Prefixes have a fixed order: "@+" works, but after "#" an "@" belongs
  // to the name, so "%#@save%" finds nothing. In a record a space parts fields as ";" does, and
  // fields after the icon are ignored.
  const std::vector<Row> rows = {
      {"%both%", "<A HREF=\"index.html#1\">From Index</A><B></B>"},
      {"%+both%", "<A HREF=\"assoc.html#1\">From Associations</A><B></B>"},
      {"%other%", otherImage + "<A HREF=\"other.html#2\">Other Help</A><B>[Cmd]</B>"},
      {"%@+other%", otherImage + "Other Help<B>[Cmd]</B>"},
      {"%+save%", "<B>%save%</B>"},
      {"%+open%", "Open File<B></B>"},
      {"%@open%", "Open File<B></B>"},
      {"%#open%", "<B></B>"},
      {"%#@save%", "<B>%@save%</B>"},
      {"%bare%", "<A HREF=\"bare.html\">bare</A><B></B>"},
      {"%spaced%", "<A HREF=\"a\">b</A><B>c</B>"},
      {"%many%",
       "<IMG SRC=\"../HelpImg/icon.gif\" WIDTH=\"16\" HEIGHT=\"16\">"
       "<A HREF=\"p.html#1\">T 1</A><B>C_2</B>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(First(row.line), row.expected);
  }
}

TEST_F(ConvertLineTest, SecondConversionResolvesReferencesToLaterHeadings) {
  const std::vector<std::string> lines = {"see %later%", "see %@later%", "see %#later%"};
  std::vector<std::string> firsts;
  for (const std::string& line : lines) firsts.push_back(First(line));
  EXPECT_EQ(firsts,
            (std::vector<std::string>{"see <B>%later%</B>", "see %@later%", "see <B>%later%</B>"}));

  // The record arrives only after the first pass, as for a heading further down. The <B> put
  // around the unknown name stays around the link, and the "#" already dropped cannot suppress the
  // title any more.
  tables_->IndexEntries.Add("later=b.html#7;Later;;");
  const std::string link = "<A HREF=\"b.html#7\">Later</A><B></B>";
  EXPECT_EQ(Second(firsts[0]), "see <B>" + link + "</B>");
  EXPECT_EQ(Second(firsts[1]), "see Later<B></B>");
  EXPECT_EQ(Second(firsts[2]), "see <B>" + link + "</B>");
}

TEST_F(ConvertLineTest, RunningNumberSharedByBothConversions) {
  EXPECT_EQ(First("@num@,@num@."), "@num@,@num@.");  // undefined: no number
  EXPECT_EQ(Converter().Counter, 0);

  tables_->Definitions.Add("num=x");
  tables_->Definitions.Add("numrest=x");
  EXPECT_EQ(First("@num@,@num@."), "0,1.");
  // @numrest@ prints nothing and sets the counter to 1, so the next @num@ prints 1 and leaves 2.
  // The last @num@ ends the line, so it takes its number only in the second pass.
  const std::string first = First("@numrest@@num@ @num@");
  EXPECT_EQ(first, "1 @num@@");
  EXPECT_EQ(Converter().Counter, 2);
  EXPECT_EQ(Second(first), "1 2");
  EXPECT_EQ(Converter().Counter, 3);

  Converter().Counter = INT_MAX;
  EXPECT_EQ(First("@num@."), "2147483647.");
  // The counter must wrap round, which a plain signed increment does not guarantee in C++.
  EXPECT_EQ(Converter().Counter, INT_MIN);
}

TEST_F(ConvertLineTest, ShiftJisTrailBytesAreNeverMarkupInText) {
  codePage_ = kShiftJis;
  SetUp();
  // ァ 表 ゼ ゾ ポ: trail bytes 0x40 "@", 0x5C, 0x5B, 0x5D, 0x7C.
  const std::string characters = "\x83\x40\x95\x5C\x83\x5B\x83\x5D\x83\x7C";
  struct Row {
    std::string line, expected;
  };
  // In the last row 0x81 takes the first "%" as its second byte; the other "%" then opens a
  // reference that never closes and is dropped.
  const std::vector<Row> rows = {
      {characters, characters},
      {"\x83\x40$" + characters + "@", "\x83\x40<BR>" + characters},
      {"%save%\x83\x40", kSave + "\x83\x40"},
      {"\x83\x40%save%", "\x83\x40" + kSave},
      // Inside a name the trail byte ends it, leaving a lone lead byte as the name.
      {"@\x83\x40 x", "@\x83@ x"},
      {"@\x83\x40z", "@\x83@z"},
      // A lead byte hides the mark that follows it.
      {"\x81%a%", "\x81%a"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(First(row.line), row.expected);
  }
}

// Work that grew with the square of the line length would show here as a test that hardly ends; no
// time limit is checked.
TEST_F(ConvertLineTest, MegabyteLinesOfMarks) {
  // Every reference and variable resolves to itself, so the line comes back unchanged.
  const std::string marks = Repeat("%@", 1'200'000) + "x";
  EXPECT_EQ(First(marks), marks);

  const std::string longName(2'000'000, 'a');
  EXPECT_EQ(First("text %" + longName), "text ");
  EXPECT_EQ(First("@" + longName), "@" + longName + "@");

  const std::string dense = Repeat("%save% @sig@ $ ", 20'000);
  // The space at the end keeps @sig@ off the last byte. The "$" from its value stays, while the
  // line's own "$" becomes <BR>.
  EXPECT_EQ(First(dense), Repeat(kSave + " One$Two <BR> ", 20'000));
}

}  // namespace
