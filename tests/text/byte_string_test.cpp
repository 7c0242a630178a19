/*
 * Pins down the byte-level text helpers with tables of input and expected result. The cases sit at
 * the edges: control bytes, the limits of a 32-bit integer, and double-byte characters whose
 * second byte looks like ASCII.
 */
#include "text/byte_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_code_page.h"
#include "support/expect_error.h"
#include "text/double_byte.h"

namespace {

TEST(ByteString, TrimRemovesControlBytesAndBlanksAtBothEnds) {
  // Bytes up to 0x20 go, while 0x7F and 0xA0 stay. The row with a NUL gives its length of 5, as
  // the string would otherwise end before its first byte.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {" \t \t", ""},
      {"", ""},
      {"  a b  ", "a b"},
      {std::string("\0\x01x\x1f\x20", 5), "x"},
      {"\x7f"
       "a\x21",
       "\x7f"
       "a!"},
      {"\r\na\r\n", "a"},
      {"\xa0x\xa0", "\xa0x\xa0"},
  };
  for (const auto& [text, trimmed] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Trim(text), trimmed);
  }
}

TEST(ByteString, LowerCasingTouchesOnlyAsciiCapitalsWhereverTheyStand) {
  EXPECT_EQ(AsciiLowerCase("ABC"), "abc");
  EXPECT_EQ(AsciiLowerCase("Help_IMG.GIF"), "help_img.gif");
  // 0x41 is lowered even behind 0x83, a lead byte in Shift_JIS; "@" and "[", the neighbours of "A"
  // and "Z" in ASCII, stay.
  EXPECT_EQ(AsciiLowerCase("\xC4\x83\x41Z@["), "\xC4\x83\x61z@[");
}

TEST(ByteString, StrToIntReadsDecimalAndHexadecimal) {
  // Hexadecimal fills all 32 bits, so $FFFFFFFF is -1, while decimal stops at 2147483647. The
  // smallest value is written as a difference because 2147483648 does not fit an int.
  const std::vector<std::pair<std::string, int>> rows = {
      {"079", 79},
      {"$1F", 31},
      {"x1f", 31},
      {"X1F", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"  42", 42},
      {"-7", -7},
      {"+7", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"$000000001", 1},
      {"00000000000000000012", 12},
  };
  for (const auto& [text, value] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StrToInt(text), value);
  }
}

TEST(ByteString, StrToIntRaisesTheIntegerErrorWithTheText) {
  // Leading blanks are accepted, but a trailing blank or a leading tab is not, nor is a sign
  // before "$".
  const std::vector<std::string> rows = {
      "7a",  "",           " ",           "-",          "+",  "$",   "x",   "0x",
      "1 ",  "2147483648", "-2147483649", "$100000000", "$G", "-$1", "1.5", "99999999999999999999",
      "\t1",
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(text);
    testing_support::ExpectError([&] { StrToInt(text); },
                                 "'" + text + "' is not a valid integer value");
  }
}

TEST(ByteString, IntToStrWritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-15), "-15");
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

TEST(ByteString, FolderPartEndsAtTheLastSingleDelimiter) {
  const CodePage shiftJis = platform::CodePageOf(932);
  // In code page 932, 0x83 takes the next byte with it: in "a/\x83/x" that is the second slash, so
  // the folder ends at the first. In "a/\x83\x83/x" the pair is complete and the slash behind it
  // counts.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"/a/b/help.txt", "/a/b/"},
      {"help.txt", ""},
      {"dir/", "dir/"},
      {"", ""},
      {"a/\x83/x", "a/"},  // a byte after a lead byte is its trail byte, whatever its value
      {"a/\x83\x83/x", "a/\x83\x83/"},
  };
  for (const auto& [path, folder] : rows) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FolderPart(path, shiftJis), folder);
  }
}

TEST(ByteString, SameTextFollowsTheCodePage) {
  // The default code page serves as the single-byte case. There 0xC4 and 0xE4 are one letter in
  // two cases; in 932 they are different katakana, while 82 60 and 82 81 are the full-width "A"
  // and "a".
  const CodePage westernEuropean;
  EXPECT_TRUE(SameText("Open", "oPEN", westernEuropean));
  EXPECT_TRUE(SameText("\xC4", "\xE4", westernEuropean));
  EXPECT_FALSE(SameText("\x82\x60", "\x82\x81", westernEuropean));
  const CodePage shiftJis = platform::CodePageOf(932);
  EXPECT_FALSE(SameText("\xC4", "\xE4", shiftJis));
  EXPECT_TRUE(SameText("\x82\x60", "\x82\x81", shiftJis));
}

}  // namespace
