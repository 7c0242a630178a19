/*
 * Checks the character finders, the field and token splitters, and the in-place replace and remove
 * functions. Tables fix the rules for a single-byte code page first, then code page 932 shows how
 * trail bytes are told from marks. Two plain reference splitters, built on the finders, are then
 * run against the library on pseudo-random text. The splitters fill a caller's array with views
 * into the text, so the text must outlive the slots, and slots preset to "old" show which ones a
 * call wrote.
 */
#include "text/str_function.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/system_code_page.h"
#include "text/byte_string.h"

namespace {

using Strings = std::vector<std::string>;
using Views = std::vector<std::string_view>;  // the slots the splitters fill

const CodePage kWestern;  // 1252: every byte single

// Positions count from 1, both in start and in the result, and 0 means not found.
struct FindRow {
  int (*find)(std::string_view, char, int, const CodePage&);
  std::string text;
  char c;
  int start;
  int expected;
};

TEST(StrFunction, FindersTellPositionOrZero) {
  // FindChar and FindCharUnquoted treat the end of the text as a blank: in "a;bc" the blank is
  // found at 5, one past the end, but a start of 5 gives 0. FindCharOutsideApostrophes has no such
  // blank. Quotes count only from the start position on, so a search of "a b" c from 2 misses the
  // opening quote and finds the blank at 3.
  const std::vector<FindRow> rows = {
      {FindChar, "a;b c", ';', 1, 2},
      {FindChar, "a;b c", ';', 3, 0},
      {FindChar, "a;b c", ' ', 1, 4},
      {FindChar, "a;bc", ' ', 1, 5},
      {FindChar, "a;bc", ' ', 5, 0},
      {FindChar, "a;bc", ';', 2, 2},
      {FindChar, "", ' ', 1, 0},
      {FindChar, "", ';', 1, 0},
      {FindCharUnquoted, "\"a b\" c", ' ', 1, 6},
      {FindCharUnquoted, "\"a b\" c", ' ', 2, 3},
      {FindCharUnquoted, "\"a b", ' ', 1, 5},
      {FindCharUnquoted, "\"a b\" c", '"', 1, 0},
      {FindCharUnquoted, "\"a;b\";c", ';', 1, 6},
      {FindCharUnquoted, "\"a;b", ';', 1, 0},
      {FindCharUnquoted, "", ' ', 1, 0},
      {FindCharUnquoted, "ab", ' ', 3, 0},
      {FindCharOutsideApostrophes, "x 'a b' c", ' ', 3, 8},
      {FindCharOutsideApostrophes, "x 'a b' c", ' ', 1, 2},
      {FindCharOutsideApostrophes, "'a b'", ' ', 1, 0},
      {FindCharOutsideApostrophes, "ab", ' ', 1, 0},
      {FindCharOutsideApostrophes, "a'b", '\'', 1, 0},
      {FindCharOutsideApostrophes, "", ' ', 1, 0},
  };
  for (const FindRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "'" << row.text << "' '" << row.c << "' " << row.start);
    EXPECT_EQ(row.find(row.text, row.c, row.start, kWestern), row.expected);
  }
}

struct SplitRow {
  std::string text;
  char separator;
  // The highest slot index, not a count: limit 1 allows two fields and limit 0 allows one.
  int limit;
  bool keepEmpty;
  int count;
  Strings slots;  // the first slots after the call; the array starts filled with "old"
};

void ExpectSplits(const std::vector<SplitRow>& rows,
                  int (*split)(std::string_view, char, std::string_view*, int, bool,
                               const CodePage&)) {
  for (const SplitRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "'" << row.text << "' limit " << row.limit << " keep " << row.keepEmpty);
    // A limit of 30 can fill slots 0 to 30, hence 31 slots.
    Views fields(31, "old");
    EXPECT_EQ(split(row.text, row.separator, fields.data(), row.limit, row.keepEmpty, kWestern),
              row.count);
    EXPECT_EQ(Strings(fields.begin(), fields.begin() + row.slots.size()), row.slots);
  }
}

TEST(StrFunction, SplitFieldsTrimsAndSplitsAtBlanksToo) {
  // Blanks separate as well as the given character, so "a; b" has an empty field between the
  // semicolon and the blank. Tabs are trimmed but do not separate. A dropped empty field is still
  // written to its slot without being counted, which is why ";" returns 0 but leaves slot 0 empty.
  // Nothing is added after a final separator.
  ExpectSplits(
      {
          {"a;;b", ';', 30, true, 3, {"a", "", "b", "old"}},
          {"a;;b", ';', 30, false, 2, {"a", "b", "old"}},
          {"a b;c", ';', 30, false, 3, {"a", "b", "c", "old"}},
          {";Open_File;", ';', 30, true, 2, {"", "Open_File", "old"}},
          {"a; b", ';', 30, true, 3, {"a", "", "b", "old"}},
          {";", ';', 30, true, 1, {"", "old"}},
          {";", ';', 30, false, 0, {"", "old"}},
          {"a;b;c", ';', 1, false, 2, {"a", "b", "old"}},
          {"a;b;c", ';', 0, false, 1, {"a", "old"}},
          {"", ';', 30, true, 0, {"old"}},
          {"\ta\t;\tb", ';', 30, false, 2, {"a", "b", "old"}},
          {"a;", ';', 30, true, 1, {"a", "old"}},
          {" a", ';', 30, true, 2, {"", "a", "old"}},
          {"a;;", ';', 30, false, 1, {"a", "", "old"}},
          {"Open|File Menu", '|', 29, false, 3, {"Open", "File", "Menu", "old"}},
          {"\"a;b\"", ';', 30, false, 2, {"\"a", "b\"", "old"}},
      },
      SplitFields);
}

TEST(StrFunction, SplitFieldsUnquotedKeepsQuotedStretchesWhole) {
  // Quotes protect separators even in the middle of a field and stay in the result. An unclosed
  // quote protects the rest of the text.
  ExpectSplits(
      {
          {"a \"b c\" d", ' ', 10, false, 3, {"a", "\"b c\"", "d", "old"}},
          {"x=\"1 2\";y", ';', 10, false, 2, {"x=\"1 2\"", "y", "old"}},
          {"a \"b c", ' ', 10, false, 2, {"a", "\"b c", "old"}},
          {"a\"b c\"d e", ' ', 10, false, 2, {"a\"b c\"d", "e", "old"}},
          {"a  b", ' ', 10, false, 2, {"a", "b", "old"}},
          {"a b c", ' ', 1, false, 2, {"a", "b", "old"}},
          {"", ' ', 10, false, 0, {"old"}},
      },
      SplitFieldsUnquoted);
}

TEST(StrFunction, SplitTokensKeepsBlanksAndUnquotesTheLastToken) {
  struct Row {
    std::string text;
    char separator;
    int maxTokens;
    int count;
    Strings slots;
  };
  // Here the limit is a true count, and a final separator does add an empty token. Only a token
  // that runs to the end of the text loses its apostrophes: with a limit of 2, "a 'b c' d" keeps
  // them. The last byte is cut without a look at what it is, so 'abc becomes ab. Empty text
  // returns 0 but still sets slot 0.
  const std::vector<Row> rows = {
      {"a  b", ' ', 29, 3, {"a", "", "b", "old"}},
      {"p q 'r s t'", ' ', 29, 3, {"p", "q", "r s t", "old"}},
      {"p 'q r' s", ' ', 29, 3, {"p", "'q r'", "s", "old"}},
      {"x 'abc", ' ', 29, 2, {"x", "ab", "old"}},
      {"x '", ' ', 29, 2, {"x", "", "old"}},
      {"a b c d", ' ', 2, 2, {"a", "b", "old"}},
      {"a 'b c' d", ' ', 2, 2, {"a", "'b c'", "old"}},
      {"a 'b c'", ' ', 2, 2, {"a", "b c", "old"}},
      {"a;", ';', 29, 2, {"a", "", "old"}},
      {"", ' ', 29, 0, {"", "old"}},
      {" a ", ' ', 29, 3, {"", "a", "", "old"}},
      {"'a' 'b'", ' ', 29, 2, {"'a'", "b", "old"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "'" << row.text << "' max " << row.maxTokens);
    Views tokens(30, "old");
    EXPECT_EQ(SplitTokens(row.text, row.separator, tokens.data(), row.maxTokens, kWestern),
              row.count);
    EXPECT_EQ(Strings(tokens.begin(), tokens.begin() + row.slots.size()), row.slots);
  }
}

TEST(StrFunction, ReplaceAndRemoveChar) {
  std::string text = "Open File";
  const std::string copy = text;
  ReplaceChar(text, ' ', '_', kWestern);
  EXPECT_EQ(text, "Open_File");
  EXPECT_EQ(copy, "Open File");

  std::string caption = "&File &Open";
  EXPECT_EQ(RemoveChar(caption, '&'), "File Open");
  EXPECT_EQ(caption, "File Open");

  std::string empty;
  ReplaceChar(empty, ' ', '_', kWestern);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(RemoveChar(empty, '&'), "");
}

class StrFunction932 : public ::testing::Test {
 protected:
  const CodePage shiftJis_ = platform::CodePageOf(932);
};

// 0x83 0x5F, 0x83 0x40 and 0x83 0x7C are characters whose trail byte reads "_", "@" and "|".
TEST_F(StrFunction932, TrailBytesAreNeverMarks) {
  // The first underscore is the trail byte of 0x83 and stays; the last one stands alone and
  // becomes a blank.
  std::string text = "\x83_ _";
  ReplaceChar(text, '_', ' ', shiftJis_);
  EXPECT_EQ(text, "\x83_  ");

  // RemoveChar takes no code page and works byte by byte, so it also removes the @ that follows
  // 0x83.
  std::string removed = "\x83@a@";
  // The literal is split because \x83a would be read as one longer hex escape.
  EXPECT_EQ(RemoveChar(removed, '@'),
            "\x83"
            "a");

  EXPECT_EQ(FindChar("\x83@@", '@', 1, shiftJis_), 3);
  EXPECT_EQ(FindChar("\x83\x83@", '@', 1, shiftJis_), 3);
  EXPECT_EQ(FindChar("\x83|", '|', 1, shiftJis_), 0);
  // Starting right on the trail byte must not turn it into a mark, so the finder has to look at
  // the bytes before the start.
  EXPECT_EQ(FindChar("\x83|", '|', 2, shiftJis_), 0);
  // The blank at 2 is a trail byte, so the answer is the end of the text, 2 + 1.
  EXPECT_EQ(FindChar("\x83 ", ' ', 1, shiftJis_), 3);
  // The quote at 2 and, below, the apostrophe at 2 are trail bytes and open no quoted stretch, so
  // the blank at 4 is found.
  EXPECT_EQ(FindCharUnquoted("\x81\"a b", ' ', 1, shiftJis_), 4);
  EXPECT_EQ(FindCharOutsideApostrophes("\x81'a b", ' ', 1, shiftJis_), 4);

  Views fields(30, "old");
  EXPECT_EQ(SplitFields("\x83|x|y", '|', fields.data(), 29, false, shiftJis_), 2);
  EXPECT_EQ(Strings(fields.begin(), fields.begin() + 2), (Strings{"\x83|x", "y"}));

  Views tokens(30, "old");
  EXPECT_EQ(SplitTokens("a \x81' b c", ' ', tokens.data(), 29, shiftJis_), 4);
  EXPECT_EQ(Strings(tokens.begin(), tokens.begin() + 4), (Strings{"a", "\x81'", "b", "c"}));
}

// The field splitters as two searches per field, the way the rule is stated; the library walks
// the text once and must give the same fields.
int SplitFieldsByTwoSearches(std::string_view text, char separator, std::string_view* fields,
                             int highest, bool keepEmpty,
                             int (*find)(std::string_view, char, int, const CodePage&),
                             const CodePage& codePage) {
  int count = 0;
  const int length = static_cast<int>(text.size());
  for (int from = 1; from <= length;) {
    const int s = find(text, separator, from, codePage);
    const int b = find(text, ' ', from, codePage);
    // With from inside the text, the search for a blank gives at least the position past the end,
    // so b is never 0; s is 0 when no separator is left.
    const int e = s > 0 ? std::min(s, b) : b;
    fields[count] = Trim(text.substr(from - 1, e - from));
    // An unwanted empty field stays in its slot until the next field overwrites it, and the
    // library must leave the same trace.
    if (!fields[count].empty() || keepEmpty) ++count;
    from = e + 1;
    // Tested after storing, so up to highest + 1 fields are filled.
    if (count > highest) break;
  }
  return count;
}

int SplitTokensBySearches(std::string_view text, char separator, std::string_view* tokens,
                          int maxTokens, const CodePage& codePage) {
  tokens[0] = text;
  if (text.empty()) return 0;
  int n = 0;
  for (int from = 1;;) {
    const int p = FindCharOutsideApostrophes(text, separator, from, codePage);
    if (p == 0) {
      // After a final separator from - 1 equals the text size: "a;" ends with from at 3, and
      // substr(2) gives the empty last token.
      std::string_view last = text.substr(std::min<std::size_t>(from - 1, text.size()));
      if (!last.empty() && last[0] == '\'')
        last = last.size() < 2 ? "" : last.substr(1, last.size() - 2);
      tokens[n++] = last;
      return n;
    }
    tokens[n++] = text.substr(from - 1, p - from);
    from = p + 1;
    // A token that reaches the limit returns here, before the unquoting above could touch it. One
    // token is stored before the first test, so maxTokens must be at least 1.
    if (n >= maxTokens) return n;
  }
}

TEST_F(StrFunction932, SplittersAgreeWithTheSearchesOnGarbage) {
  // The length is given because the alphabet contains a NUL. It mixes separators, both quote
  // marks, two lead bytes and bytes that can be trails.
  const std::string alphabet("a;  \"'\x83\x40\t\0\xE0|", 12);
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    SCOPED_TRACE(testing::PrintToString(text));
    const char separator = round % 3 == 0 ? ' ' : ';';
    // Limits run from 0 to 11, well inside the 31 slots; the token splitters get one more, since
    // they need at least 1.
    const int limit = static_cast<int>(random() % 12);
    const bool keepEmpty = round % 2 == 0;
    for (auto [split, find] :
         {std::pair{&SplitFields, &FindChar}, std::pair{&SplitFieldsUnquoted, &FindCharUnquoted}}) {
      Views expected(31, "old"), actual(31, "old");
      EXPECT_EQ(split(text, separator, actual.data(), limit, keepEmpty, shiftJis_),
                SplitFieldsByTwoSearches(text, separator, expected.data(), limit, keepEmpty, find,
                                         shiftJis_));
      // Compares all 31 slots, so writes beyond the returned count must match too.
      EXPECT_EQ(actual, expected);
    }
    Views expected(31, "old"), actual(31, "old");
    EXPECT_EQ(SplitTokens(text, separator, actual.data(), limit + 1, shiftJis_),
              SplitTokensBySearches(text, separator, expected.data(), limit + 1, shiftJis_));
    EXPECT_EQ(actual, expected);
  }
}

TEST(StrFunction, TenMegabyteLineSplitsInOneWalk) {
  std::string line;
  for (int i = 0; i < 1000000; ++i) line += "abcd;fgh, ";
  Views fields(31);
  // Each ten-byte group gives the fields abcd and "fgh,", so even slots hold the first and odd
  // slots the second. The split stops at slot 30, while the search for "!" below has to cross all
  // ten million bytes.
  EXPECT_EQ(SplitFields(line, ';', fields.data(), 30, true, kWestern), 31);
  EXPECT_EQ(fields[29], "fgh,");
  EXPECT_EQ(fields[30], "abcd");
  Views tokens(30);
  EXPECT_EQ(SplitTokens(line, ';', tokens.data(), 29, kWestern), 29);
  EXPECT_EQ(FindChar(line, '!', 1, kWestern), 0);
  EXPECT_EQ(FindChar(line, ' ', 1, kWestern), 10);
}

}  // namespace
