/*
 * Checks TStringList as a list of lines and as a set of name=value entries. Lookups by name ignore
 * case and give the first match, and they must stay right while lines are inserted, replaced,
 * appended or cleared. Other tests cover index errors, splitting raw text into lines and joining
 * it again with CR LF. ListOf builds the lists line by line under a chosen code page.
 */
#include "text/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_code_page.h"
#include "support/expect_error.h"

namespace {

using testing_support::ExpectError;
using Lines = std::vector<std::string>;

const CodePage kWestern;  // 1252

// The code page must outlive the list.
TStringList ListOf(const Lines& lines, const CodePage& codePage = kWestern) {
  TStringList list(codePage);
  for (const std::string& line : lines) list.Add(line);
  return list;
}

TEST(StringList, ValuesFindsTheFirstEntryIgnoringCase) {
  // The name ends at the first "=", so a has the value b=c and the name a=b is not found. An empty
  // name is a valid key. Case folding follows code page 1252, where C4 and E4 are the two cases of
  // one letter.
  const TStringList list = ListOf({"plain line", "Open=1", "open=2", "a=b=c", "=empty name",
                                   "=second", "Empty=", "x y=spaced", "\xC4pfel=apple"});
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"OPEN", "1"},   {"open", "1"},      {"a", "b=c"},      {"", "empty name"},    {"empty", ""},
      {"missing", ""}, {"plain line", ""}, {"x y", "spaced"}, {"\xE4PFEL", "apple"}, {"a=b", ""},
  };
  for (const auto& [name, value] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(list.Values(name), value);
  }
  // Values returns an empty string both for a missing name and for an empty value; IndexOfName
  // tells them apart with -1.
  EXPECT_EQ(list.IndexOfName("OPEN"), 1);
  EXPECT_EQ(list.IndexOfName("a=b"), -1);
}

// A list that only grows answers as each list of its first lines would.
TEST(StringList, ValuesAmongFirstAnswersAsTheListStoodEarlier) {
  // With b, the first two lines give nothing, and from three lines on the answer is 2, even after
  // the sixth line brings another b.
  const std::vector<std::string> lines = {"a=1", "plain", "B=2", "A=later", "c=3", "b=again"};
  const TStringList list = ListOf(lines);
  for (int count = 0; count <= static_cast<int>(lines.size()); ++count) {
    const TStringList earlier = ListOf(Lines(lines.begin(), lines.begin() + count));
    for (const std::string name : {"a", "b", "C", "plain", "missing"}) {
      SCOPED_TRACE(name + " among " + std::to_string(count));
      EXPECT_EQ(list.ValuesAmongFirst(name, count), earlier.Values(name));
    }
  }
}

TEST(StringList, IndexFollowsInsertsPutsAndAppends) {
  // The lookups between the changes matter: a lookup index built by one of them would give a stale
  // answer after the next change if it were not kept up to date.
  TStringList list = ListOf({"k=old", "other=1"});
  EXPECT_EQ(list.Values("K"), "old");
  list.Insert(0, "K=inserted");
  EXPECT_EQ(list.Values("k"), "inserted");
  list.Put(0, "no entry");
  EXPECT_EQ(list.Values("k"), "old");
  // This replaces other=1, and the earlier k=old still wins until the next Put removes it.
  list.Put(2, "k=put");
  EXPECT_EQ(list.Values("k"), "old");
  list.Put(1, "gone");
  EXPECT_EQ(list.Values("k"), "put");
  EXPECT_EQ(list.Values("other"), "");
  list.Add("other=appended");
  list.Add("OTHER=later");
  EXPECT_EQ(list.Values("other"), "appended");
  list.Clear();
  EXPECT_EQ(list.Values("k"), "");
  list.Add("k=after clear");
  EXPECT_EQ(list.Values("k"), "after clear");
  EXPECT_EQ(list.Lines(), (Lines{"k=after clear"}));
}

TEST(StringList, DoubleByteNamesAndTrailBytes) {
  const CodePage shiftJis = platform::CodePageOf(932);
  // 0x82 0x60 and 0x82 0x81 are the full-width capital and small A; "\x83=" is no "=".
  const TStringList list = ListOf({"\x82\x60=full", "\x81=x=1"}, shiftJis);
  EXPECT_EQ(list.Values("\x82\x81"), "full");
  // The first "=" is the trail byte of 0x81, so the name runs on to the second one.
  EXPECT_EQ(list.Values("\x81=x"), "1");
  EXPECT_EQ(list.Values("\x81"), "");
}

TEST(StringList, IndexChecksRaiseWithTheIndex) {
  TStringList list = ListOf({"a", "b"});
  EXPECT_EQ(list.Add("c"), 2);
  // Insert accepts an index equal to the count and then appends; Get and Put do not.
  list.Insert(3, "d");
  list.Insert(0, "first");
  EXPECT_EQ(list.Lines(), (Lines{"first", "a", "b", "c", "d"}));
  EXPECT_EQ(list.Get(4), "d");
  ExpectError([&] { list.Get(5); }, "List index out of bounds (5)");
  ExpectError([&] { list.Get(-1); }, "List index out of bounds (-1)");
  ExpectError([&] { list.Put(5, "x"); }, "List index out of bounds (5)");
  ExpectError([&] { list.Insert(6, "x"); }, "List index out of bounds (6)");
  ExpectError([&] { list.Insert(-1, "x"); }, "List index out of bounds (-1)");
  // The refused calls have left the list unchanged in length.
  EXPECT_EQ(list.Count(), 5);
}

TEST(StringList, SetTextSplitsAtEveryLineEnd) {
  struct Row {
    std::string bytes;
    Lines lines;
  };
  // CR LF is one line end, and a lone CR or LF is one too: x CR CR LF gives x and an empty line. A
  // final line end adds no further line. A NUL ends the text, so what follows it is dropped.
  // Leading FF FE bytes are kept as content.
  const std::vector<Row> rows = {
      {"x\r\ny\n", {"x", "y"}},
      {"x\ry\rz", {"x", "y", "z"}},
      {"x\n\ny", {"x", "", "y"}},
      {"x\n\r\ny", {"x", "", "y"}},
      {"x\r\r\n", {"x", ""}},
      {"no final break", {"no final break"}},
      {"", {}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {std::string("ab\0cd\r\nef", 9), {"ab"}},
      {std::string("\0x", 2), {}},
      {"\xFF\xFE\x83\r\x83\n", {"\xFF\xFE\x83", "\x83"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    TStringList list;
    // Must be gone afterwards, since SetText replaces the lines and does not append.
    list.Add("previous");
    list.SetText(row.bytes);
    EXPECT_EQ(list.Lines(), row.lines);
  }
}

TEST(StringList, TextEndsEveryLineWithCrLf) {
  EXPECT_EQ(ListOf({"x", "y"}).Text(), "x\r\ny\r\n");
  EXPECT_EQ(ListOf({""}).Text(), "\r\n");
  EXPECT_EQ(ListOf({}).Text(), "");
}

TEST(StringList, LongLineSurvivesARoundTrip) {
  const std::string line(10 * 1024 * 1024, 'w');
  TStringList list;
  list.SetText(line + "\r" + line);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(1), line);
  // The input had one CR and no final line end; the output has two CR LF pairs, hence 4 extra
  // bytes.
  EXPECT_EQ(list.Text().size(), 2 * line.size() + 4);
}

}  // namespace
