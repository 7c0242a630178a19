/*
 * Checks the pass that links pages in sequence: which neighbours a page gets, and how its lines
 * are converted and handed over as one text. The tests fill the definitions and a list of pages,
 * run LinkPageSequence and collect what its callback receives. Neighbours are not read from the
 * page objects but parsed back out of the converted lines, so the written links are tested as
 * well.
 */
#include "convert/link_pages.h"

#include <string>
#include <utility>
#include <vector>

#include "convert/inline_test_support.h"

namespace {

using Neighbours = std::pair<std::string, std::string>;  // previous, next; "-" for none

class LinkPagesTest : public ConverterTest {
 protected:
  // A fresh converter with pages named as given, each with one line that shows its neighbours;
  // links them and reads the neighbours back from the converted lines.
  std::vector<Neighbours> Link(const std::vector<std::string>& names, const std::string& mainPage,
                               const std::string& mainEndPage) {
    // Replaces the tables and the converter, so the definitions must be added after it, and
    // Converter() must be called again rather than kept from before.
    Restart();
    tables_->Definitions.Add("prev=P");
    tables_->Definitions.Add("next=N");
    HelpPages pages;
    for (const std::string& name : names) {
      pages.Add(name);
      // The bar separates the two links for ParseNeighbours. The closing dot stays in the text, so
      // a page without a next page leaves "." after the bar.
      pages.Current()->Lines.Add("@prev@|@next@.");
    }
    pages.MainPage = mainPage;
    pages.MainEndPage = mainEndPage;
    std::vector<Neighbours> neighbours;
    LinkPageSequence(pages, Converter(), nullptr, [&](HelpPage&, std::string text) {
      EXPECT_TRUE(text.ends_with("\r\n"));
      // One source line must give exactly one line end, at the very end; it is cut off before the
      // line is parsed.
      EXPECT_EQ(text.find("\r\n"), text.size() - 2);
      neighbours.push_back(ParseNeighbours(text.substr(0, text.size() - 2)));
    });
    return neighbours;
  }

  // Relies on the bar being there: without it, npos + 1 wraps to 0 and both halves would be the
  // whole line.
  static Neighbours ParseNeighbours(const std::string& line) {
    const std::size_t bar = line.find('|');
    return {LinkTarget(line.substr(0, bar)), LinkTarget(line.substr(bar + 1))};
  }

  // ‹<A HREF="x">P</A>› gives x; nothing written gives "-".
  static std::string LinkTarget(const std::string& text) {
    const std::string start = "<A HREF=\"";
    // Text that is neither a link nor empty comes back with a "?" in front, so it matches no
    // expected name and shows up in the failure message.
    if (text.rfind(start, 0) != 0) return text == "." || text.empty() ? "-" : "?" + text;
    // For <A HREF="B">P</A> the start is 9 characters long and the next quote is at 10, so one
    // character, B, is taken.
    return text.substr(start.size(), text.find('"', start.size()) - start.size());
  }
};

TEST_F(LinkPagesTest, NeighboursFollowTheMainAndMainEndMarks) {
  struct Row {
    std::string title;
    std::vector<std::string> pages;
    std::string mainPage, mainEndPage;
    std::vector<Neighbours> expected;
  };
  const std::vector<std::string> aToE = {"A", "B", "C", "D", "E"};
  // Pages before the main page get no neighbours, the main page has no previous and the end page
  // no next. The page after the end still points back: with the end in C, D has C before it and E
  // after it. An end mark ahead of the main page has no effect, and among pages of one name the
  // first counts as the main page.
  const std::vector<Row> rows = {
      {"main in B, end in D",
       aToE,
       "B",
       "D",
       {{"-", "-"}, {"-", "C"}, {"B", "D"}, {"C", "-"}, {"D", "-"}}},
      {"main in B, end in C",
       {"A", "B", "C", "D", "E", "F"},
       "B",
       "C",
       {{"-", "-"}, {"-", "C"}, {"B", "-"}, {"C", "E"}, {"D", "F"}, {"E", "-"}}},
      {"main in the last page", {"A", "B", "C"}, "C", "", {{"-", "-"}, {"-", "-"}, {"-", "-"}}},
      {"main and end in B", {"A", "B", "C"}, "B", "B", {{"-", "-"}, {"-", "-"}, {"B", "-"}}},
      {"single page", {"A"}, "A", "", {{"-", "-"}}},
      {"no main", {"A", "B"}, "", "", {{"-", "-"}, {"-", "-"}}},
      {"end before main",
       {"A", "B", "C", "D"},
       "C",
       "A",
       {{"-", "-"}, {"-", "-"}, {"-", "D"}, {"C", "-"}}},
      {"names compared with case", {"a", "A", "B"}, "A", "", {{"-", "-"}, {"-", "B"}, {"A", "-"}}},
      {"same names", {"x", "x", "x"}, "x", "", {{"-", "x"}, {"x", "x"}, {"x", "-"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    EXPECT_EQ(Link(row.pages, row.mainPage, row.mainEndPage), row.expected);
  }
}

TEST_F(LinkPagesTest, ThousandsOfPagesWithOneName) {
  const std::vector<Neighbours> neighbours =
      Link(std::vector<std::string>(5000, "same.html"), "same.html", "");
  ASSERT_EQ(neighbours.size(), 5000u);
  EXPECT_EQ(neighbours.front(), Neighbours("-", "same.html"));
  // A page in the middle has both neighbours although all names are equal, so the sequence goes by
  // position and not by looking a name up.
  EXPECT_EQ(neighbours[2500], Neighbours("same.html", "same.html"));
  EXPECT_EQ(neighbours.back(), Neighbours("same.html", "-"));
}

TEST_F(LinkPagesTest, EveryLineTrimmedAndConvertedWithItsPageIndex) {
  tables_->Definitions.Add("page=x");
  tables_->Definitions.Add("num=x");
  Converter().Counter = 5;  // left by the scan
  HelpPages pages;
  pages.Add("first.html");
  for (const char* line : {"  #  raw  ", "\t text \t", "", "#", "<H2>Save $ Load</H2>",
                           "<TD>50% off</TD>", "@page@.", "@num@."}) {
    pages.Current()->Lines.Add(line);
  }
  pages.Add("second.html");
  for (const char* line : {"@page@.", "@num@.", "Page @page@@"}) {
    pages.Current()->Lines.Add(line);
  }

  std::vector<std::pair<std::string, std::string>> linkedInOrder;
  LinkPageSequence(pages, Converter(), nullptr, [&](HelpPage& page, std::string text) {
    EXPECT_EQ(page.Lines.Count(), 0);  // let go of before the page is written
    linkedInOrder.emplace_back(page.FileName, std::move(text));
  });

  // Blanks around a line go, but those after a leading "#" stay. An unclosed "%" drops the rest of
  // its line, "$" becomes <BR>, and an "@" left at the end disappears. The page index is 0 on the
  // first page, where @page@ writes nothing, and 1 on the second, giving -1-. The counter runs on
  // across pages, from 5 to 6.
  EXPECT_EQ(linkedInOrder,
            (std::vector<std::pair<std::string, std::string>>{
                {"first.html",
                 "  raw\r\ntext\r\n\r\n\r\n<H2>Save <BR> Load</H2>\r\n<TD>50\r\n.\r\n5.\r\n"},
                {"second.html", "-1-.\r\n6.\r\nPage -1-\r\n"}}));
}

}  // namespace
