#include "convert/code_page_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::size_t kFits = std::string_view::npos;

// The first misfit is found wherever it stands among ASCII runs, which are skipped in words and
// runs of four words.
TEST(CodePageFit, FindsTheFirstByteThatDoesNotFit) {
  const std::string ascii9 = "abcdefghi";
  const struct {
    int codePage;
    std::string bytes;
    std::size_t misfit;
  } rows[] = {
      {1252, "plain text, long enough for words", kFits},
      {1252, ascii9 + "\x81", 9},
      {1252, "abcdefg\x8D", 7},
      {1252, std::string(37, 'a') + "\x81", 37},  // past a run of four words
      {1252, std::string(82, 'a') + "\x90", 82},  // in the third word of a run of four
      {932, std::string(64, 'a') + "\x95", 64},
      {1252, "\xE9t\xE9", kFits},
      {932, ascii9 + "\x95\x5C" + ascii9 + "\xB1", kFits},  // a kanji, then a half-width kana
      {932, ascii9 + "\x95", 9},                            // a lead byte at the end
      {932, "abcdefgh\x81\x20", 8},                         // a trail byte that is no trail
      {932, "\x82\xA0\x82\xA2\xA0", 4},                     // 0xA0 stands alone nowhere in 932
      {932, "\xFD", 0},
      {936, "\xC4\xE3\xBA\xC3", kFits},
      {949, "\xB0\x41", kFits},
      {949, "\xB0\x5B", 0},
      {950, "\xA4\x40\xA4\x7F", 2},
      {65001, "caf\xC3\xA9 \xE6\x97\xA5", kFits},
      {65001, ascii9 + "\xC3(", 9},
      {65001, "\xE6\x97", 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FirstMisfit(row.bytes, row.codePage), row.misfit) << row.codePage << " " << row.bytes;
  }
}

TEST(CodePageFit, NamesTheCodePageThatFits) {
  EXPECT_EQ(FittingCodePage("\x93\xfa\x96\x7b\x81\x41", 1252), 932);
  EXPECT_EQ(FittingCodePage("caf\xC3\xA9", 932), 65001);
  EXPECT_EQ(FittingCodePage("\xFF\xFF\x81", 1252), 0);
}

}  // namespace
