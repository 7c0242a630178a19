/*
 * Runs sources through the scan and looks at what it leaves behind: page names, page and
 * navigation lines, counters, the index file and the place of an error. Most tests inspect the
 * converter that Scan returns; the reference holds until the next Scan, which replaces that
 * converter. Tokens is tested on its own, and the include test counts the lookups for each named
 * file.
 */
#include <gtest/gtest.h>

#include <map>

#include "convert/tokens.h"
#include "scan_test_support.h"
#include "support/expect_error.h"
#include "text/byte_string.h"

namespace {

TEST(TokensTest, SplitsAtBlanksAndReadsMissingTokensAsEmpty) {
  std::string thirty;
  for (int n = 1; n <= 30; ++n) thirty.append("w").append(std::to_string(n)).append(" ");
  struct Row {
    std::string line;
    int count;
    std::vector<std::string> tokens;  // the first tokens.size() slots
  };
  // Each blank separates, so two in a row give an empty token. Quotes hold a token together; the
  // one in mid-line keeps them here, the one ending the !def line loses them.
  const std::vector<Row> rows = {
      {"a b c", 3, {"a", "b", "c", ""}},
      {"a  b", 3, {"a", "", "b"}},
      {"p 'q r' s", 3, {"p", "'q r'", "s"}},
      {"!def name 'a b c'", 3, {"!def", "name", "a b c", ""}},
      {"x", 1, {"x", "", "", ""}},
      {std::string(Trim(thirty)), 29, {"w1", "w2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const Tokens tokens(row.line, CodePage());
    EXPECT_EQ(tokens.Count(), row.count);
    for (std::size_t i = 0; i < row.tokens.size(); ++i) EXPECT_EQ(tokens[int(i)], row.tokens[i]);
  }
  // Thirty words give 29 tokens: w29 sits in slot 28 and w30 is dropped.
  const Tokens many(Trim(thirty), CodePage());
  EXPECT_EQ(many[28], "w29");
  EXPECT_EQ(many[29], "");
  EXPECT_EQ(many[100], "");
}

class ScanSourceTest : public ScanFolderTest {};

TEST_F(ScanSourceTest, PageMarkersNameTheirPages) {
  TLeafwright& converter =
      Scan({"[]", "[a.html", "[]", "[", "[]x", "  [b.html more words  ", "[c.html]", "[a.html"});
  std::vector<std::string> names;
  for (const auto& page : converter.Pages().Pages) names.push_back(page->FileName);
  // The number in an untitled name is the page's index from 0, not a count of untitled pages: the
  // third marker gives Untitled-2. A repeated name makes another page.
  const std::vector<std::string> expected = {
      "Untitled-0.html", "a.html", "Untitled-2.html", "Untitled-3.html",
      "Untitled-4.html", "b.html", "c.html]",         "a.html"};
  EXPECT_EQ(names, expected);
}

TEST_F(ScanSourceTest, LinesGoToThePageOrTheNavigationLines) {
  struct Row {
    const char* name;
    std::vector<std::string> source;
    std::vector<std::string> page;  // the lines of the first page
    std::vector<std::string> navi;
  };
  // Lines are trimmed first. Those starting with ## go to the navigation lines without the two
  // signs, even before the first marker, and a bare ## gives an empty line there. A single #
  // leaves the line in the page, sign included.
  const std::vector<Row> rows = {
      {"before the first marker only navigation lines stay",
       {"##top", "#dropped", "dropped text", "##", "[p.html"},
       {},
       {"top", ""}},
      {"after the first marker",
       {"[p.html", "  #raw %x% @y@  ", "\t##nav line ", "plain text", "#", "##", "#x"},
       {"#raw %x% @y@", "plain text", "#", "#x"},
       {"nav line", ""}},
      {"blank and control-only lines are skipped",
       {"[p.html", "", "   ", "\t \t", "\x01", "a"},
       {"a"},
       {}},
      {"a later marker takes the lines that follow",
       {"[p.html", "one", "[q.html", "two"},
       {"one"},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TLeafwright& converter = Scan(row.source);
    EXPECT_EQ(PageLines(converter, 0), row.page);
    EXPECT_EQ(converter.Navigation().Lines().Lines(), row.navi);
  }
}

TEST_F(ScanSourceTest, TextBeforeTheFirstMarkerAdvancesTheCounter) {
  // The dropped line takes counter value 0, the kept one 1, and 2 is next. Leaving dropped text
  // unexpanded would renumber what follows.
  TLeafwright& converter = Scan({"!def num n", "@num@ dropped", "[p.html", "@num@ kept"});
  EXPECT_EQ(PageLines(converter, 0), std::vector<std::string>{"1 kept"});
  EXPECT_EQ(converter.Inline().Counter, 2);
}

TEST_F(ScanSourceTest, WritesTheIndexAtTheEnd) {
  Scan({});
  EXPECT_EQ(Read("Index.lst"), "");
  Scan({"[p.html", "text"});
  EXPECT_EQ(Read("Index.lst"), "");
  // The three headings are numbered from 0, but ":a" stands before the first page and gets no
  // index entry, so the entries start at #1. "*c" has no title and is listed under its token.
  TLeafwright& converter = Scan({":a", "[p.html", "|b B", "*c"});
  EXPECT_EQ(Read("Index.lst"), Crlf({"b=p.html#1;B;;", "c=p.html#2;c;;"}));
  EXPECT_EQ(converter.HeadingCount(), 3);
}

TEST_F(ScanSourceTest, ErrorsNameTheLineTheyComeFrom) {
  Write("part.txt", Crlf({"[p.html", "", "!include gone.txt"}));
  EXPECT_EQ(ScanError({"text", "!include part.txt"}),
            PathOf("part.txt") + ":3|Cannot open file " + PathOf("gone.txt"));
  EXPECT_EQ(ScanError({"", "!associate gone.lst"}),
            PathOf("help.txt") + ":2|Cannot open file " + PathOf("gone.lst"));
}

TEST_F(ScanSourceTest, AnIndexThatCannotBeWrittenNamesNoLine) {
  Write("help.txt", Crlf({"[p.html"}));
  // A folder in the index's place makes its write fail. That write comes after the last source
  // line, so there is no current line to name.
  files_.AddFolder(PathOf("Index.lst"));
  TLeafwright converter(files_, PathOf("help.txt"), ConvertSettings{}, diagnostics_);
  testing_support::ExpectErrorAt([&] { converter.ScanSource("", Folder()); }, "",
                                 "Cannot create file " + PathOf("Index.lst"));
}

}  // namespace

namespace {

// Counts the lookups on disk that finding a named file takes.
class LookupCountingFiles : public platform::MemoryFileInterface {
 public:
  std::vector<std::string> CaseVariants(const std::string& path, const CodePage& page) override {
    ++lookups[path];
    return MemoryFileInterface::CaseVariants(path, page);
  }
  std::map<std::string, int> lookups;
};

}  // namespace

// A fan-out of includes (each file includes the next twelve times) finds each named file once per
// run, however many lines name it, and still ends with the expansion's bound.
TEST(ScanSourceIncludes, FindEachNamedFileOnce) {
  LookupCountingFiles files;
  files.AddFolder("/help/");
  const auto twelve = [](const std::string& name) {
    std::string lines;
    for (int i = 0; i < 12; ++i) lines += "!include " + name + "\r\n";
    return lines;
  };
  files.Put("/help/help.txt", "[p.html\r\n" + twelve("a.txt"));
  files.Put("/help/a.txt", twelve("b.txt"));
  files.Put("/help/b.txt", twelve("c.txt"));
  files.Put("/help/c.txt", "text\r\n");
  for (const bool bounded : {false, true}) {
    SCOPED_TRACE(bounded);
    files.lookups.clear();
    Diagnostics report;
    // Without the small bound the includes bring in 12 * 12 + 144 * 12 + 1728 * 1 = 3600 lines,
    // which the default limit lets pass. In the bounded run the 1000 lines are used up long before
    // the bytes.
    const ExpansionLimit limit = bounded ? ExpansionLimit{1000, 1 << 20} : ExpansionLimit{};
    TLeafwright converter(files, "/help/help.txt",
                          ConvertSettings{.ProgramFolder = "/help/", .Expansion = limit}, report);
    if (bounded) {
      EXPECT_THROW(converter.ScanSource("", "/help/"), LeafwrightError);
    } else {
      converter.ScanSource("", "/help/");
    }
    for (const auto& [path, count] : files.lookups) EXPECT_EQ(count, 1) << path;
    // These are a.txt, b.txt and c.txt. The first include of each comes at the very start of the
    // expansion, so the bounded run finds all three before it stops.
    EXPECT_EQ(files.lookups.size(), 3u);
  }
}
