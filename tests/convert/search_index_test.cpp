/*
 * Checks how page HTML becomes the script that holds the search index. SearchableText is tested on
 * fragments, first for markup and entities, then for Shift-JIS bytes. SearchIndex is built from
 * index records, takes the pages one by one through AddPage and then gives the script, in which
 * each section refers to its page by number. The last test covers which search page names are
 * refused and how the index file is named.
 */
#include "convert/search_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/inline_test_support.h"
#include "convert/search_page.h"

namespace {

struct Row {
  std::string html, text;
};

void ExpectTexts(const std::vector<Row>& rows, const CodePage& codePage = CodePage()) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.html);
    EXPECT_EQ(SearchableText(row.html, codePage), row.text);
  }
}

TEST(SearchableTextTest, IsWhatAReaderSeesAsTheContentOfAScriptString) {
  // Tags such as TD, BR and P part words with a blank, while B and A vanish without one. Comments,
  // scripts, styles and the title drop out with their content. A character above U+FFFF becomes
  // two escapes: U+1F600 gives D83D and DE00. References that are unknown, unended or out of range
  // stay as written.
  ExpectTexts({
      {"<B>Save</B> the <A HREF=\"a.html#1\">file</A>.", "Save the file."},
      {"  one \r\n\t two  ", "one two"},
      {"cell<TD>cell<BR>line<P>para</P>end", "cell cell line para end"},
      {"a<!-- b > c -->d<SCRIPT>var e = '<B>';</SCRIPT>f<style>g { }</STYLE>h", "adfh"},
      {"<TITLE>not text</TITLE>text", "text"},
      {"&amp;&lt;&gt;&quot;&#39;&nbsp;x", "&<>\\\"' x"},
      {"&copy;&#x30C6;&#12473;&#x1F600;", "\\u00A9\\u30C6\\u30B9\\uD83D\\uDE00"},
      {"&unknown; &amp &#xD800; &#99999999; a&b", "&unknown; &amp &#xD800; &#99999999; a&b"},
      {"\"quoted\" back\\slash", "\\\"quoted\\\" back\\\\slash"},
      {"bell\x07here\x7F", "bell here"},
      {"<unclosed tag", ""},
  });
}

TEST(SearchableTextTest, IsWhatTheBrowserDecodesFromTheCodePage) {
  // A Shift-JIS second byte is at least 0x40, so a quote, a carriage return, a less-than sign or
  // an ampersand cannot complete a character. After a lone lead byte they keep their own meaning,
  // and a tag or entity there is still read as one.
  ExpectTexts(
      {
          // ァ: its second byte "@" stays as written.
          {"\x83\x40", "\x83\x40"},
          // ソ 表: a second byte "\\" is escaped with the character, whatever a decoder makes of
          // it.
          {"\x83\x5C\x95\x5C\\", "\\u30BD\\u8868\\\\"},
          // No character there: the browser shows U+FFFD and reads the backslash again.
          {"\x82\x5C", "\\uFFFD\\\\"},
          // A lead byte that no second byte follows is U+FFFD; the byte after it stands alone.
          {"\x83\"x", "\\uFFFD\\\"x"},
          {"\x83\r\nx", "\\uFFFD x"},
          {"\x83<B>\\</B>", "\\uFFFD\\\\"},
          {"\x83&amp;", "\\uFFFD&"},
          {"x\x83", "x\\uFFFD"},
      },
      kShiftJis);
}

std::unique_ptr<SearchIndex> IndexOf(const std::vector<std::string>& records) {
  // This list ends with the function while the index lives on, so SearchIndex must not keep a
  // reference to it.
  TStringList entries;
  for (const std::string& record : records) entries.Add(record);
  return std::make_unique<SearchIndex>(entries);
}

constexpr const char* kScriptHead =
    "// The full-text index of this help, written by Leafwright for its search page.\r\n"
    "var leafwrightIndex = {\r\npages: [\r\n";

TEST(SearchIndexTest, CutsEachPageAtItsHeadingsAnchors) {
  auto index = IndexOf({"save=a.html#0;Saving; files;(Ctrl+S);save.png", "open=a.html#1;Open_it;;",
                        "other=b.html#2;Other;;"});
  // Text before the first listed anchor forms a section without anchor or title. An ID from the
  // records starts a new section; NAME="x" and the unlisted ID 9 do not. The title is cut once
  // from the front of the section's text, so "Open it Opening" leaves "Opening".
  index->AddPage(
      "a.html",
      "<HTML><HEAD><LINK REL=\"stylesheet\" HREF=\"h.css\"></HEAD><BODY TEXT=red>\r\n"
      "Intro\r\n<A   ID=\"0\" >\r\n<TABLE><TR><TD>Saving; files</TD><TD>(Ctrl+S)</TD>"
      "</TR></TABLE>Keep it.<A NAME=\"x\">mid</A>\r\n<A   ID=\"1\" >Open it Opening\r\n");
  // The frameset gets no page entry, so b.html is page 1 in the sections below.
  index->AddPage("frame.html", "<FRAMESET><FRAME SRC=\"a.html\"></FRAMESET>");
  index->AddPage("b.html", "<A ID=\"2\"><A ID=\"9\">text");
  EXPECT_EQ(index->Script(), std::string(kScriptHead) +
                                 "\"a.html\",\"Saving; files\",\r\n"
                                 "\"b.html\","
                                 "\"Other\"],\r\nsections: [\r\n"
                                 "0,\"\",\"\",\"Intro\",\r\n"
                                 "0,\"0\",\"Saving; files\",\"(Ctrl+S) Keep it.mid\",\r\n"
                                 "0,\"1\",\"Open it\",\"Opening\",\r\n"
                                 "1,\"2\",\"Other\",\"text\"]};\r\n");
  EXPECT_EQ(index->HeadStyle(), "<LINK REL=\"stylesheet\" HREF=\"h.css\">\r\n");
  EXPECT_EQ(index->BodyTag(), "<BODY TEXT=red>");
}

TEST(SearchIndexTest, APageIsTitledByItsTitleElseItsFirstHeadingElseItsName) {
  auto index = IndexOf({"t=b.html#0;Heading;;"});
  index->AddPage("a.html", "<TITLE>Own &amp; title</TITLE>text");
  index->AddPage("b.html", "<A ID=\"0\">text");
  index->AddPage("c.html", "text");
  const std::string script = index->Script();
  EXPECT_NE(script.find("\"a.html\",\"Own & title\",\r\n\"b.html\",\"Heading\",\r\n"
                        "\"c.html\",\"c.html\"]"),
            std::string::npos)
      << script;
}

TEST(SearchPageTest, FaultsOfTheNamedPage) {
  struct FaultRow {
    std::string page;
    int line;             // 0: no directive
    std::string message;  // empty: none
  };
  const std::vector<FaultRow> rows = {
      {"", 0, ""},
      {"find.html", 3, ""},
      {"", 3, "'!search' names no page: no search page is written"},
      {"sub/find.html", 3,
       "search page 'sub/find.html' is not in the source's folder: its results could not reach "
       "the pages, so no search page is written"},
      {"C:find.html", 3,
       "search page 'C:find.html' is not in the source's folder: its results could not reach "
       "the pages, so no search page is written"},
      {"A.HTML", 3,
       "search page 'A.HTML' is also a page of the help ('a.html'): no search page is written "
       "over it"},
  };
  for (const FaultRow& row : rows) {
    SCOPED_TRACE(row.page);
    HelpPages pages;
    pages.Add("a.html");
    pages.Search = {row.page, "", {"help.txt", row.line, 1}};
    const std::optional<Diagnostic> fault = SearchPageFault(pages);
    EXPECT_EQ(fault ? fault->Message : "", row.message);
  }
  // The extension gives way to "_index.js"; a name without one has it appended.
  EXPECT_EQ(SearchIndexName("find.html"), "find_index.js");
  EXPECT_EQ(SearchIndexName("find"), "find_index.js");
}

}  // namespace
