#include "platform/iconv_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"

namespace {

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Texts far longer than any one step of iconv, so that the result grows while it converts: a
// half-width katakana grows from one byte to three.
TEST(IconvText, LongTextsConvertWhole) {
  const std::string shiftJis = "a\xB1\x8A\xBF";  // "a", a half-width katakana, a kanji
  const std::string utf8 = "a\xEF\xBD\xB1\xE6\xBC\xA2";
  struct Row {
    std::string Name;
    int Times;
  };
  for (const Row& row : {Row{"one", 1}, Row{"a page", 100}, Row{"a large help", 50000}}) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(platform::CodePageToUtf8(932, Repeated(shiftJis, row.Times)),
              Repeated(utf8, row.Times));
    EXPECT_EQ(platform::Utf8ToCodePage(932, Repeated(utf8, row.Times)),
              Repeated(shiftJis, row.Times));
  }
}

TEST(IconvText, ByteWithoutCharacterInALongText) {
  const std::string half = Repeated("\x8A\xBF", 3000);  // kanji
  const std::string halfUtf8 = Repeated("\xE6\xBC\xA2", 3000);
  const std::string bytes = half + "\x80" + half;
  EXPECT_EQ(platform::CodePageToUtf8(932, bytes), std::nullopt);
  EXPECT_EQ(platform::IconvText(bytes, "CP932", "UTF-8", platform::Unconvertible::Escape),
            halfUtf8 + "\\x80" + halfUtf8);
  EXPECT_EQ(platform::Utf8ToCodePage(932, halfUtf8 + "\xE2\x82\xAC" + halfUtf8), std::nullopt);
  // The converter goes on from its initial state after a failure.
  EXPECT_EQ(platform::CodePageToUtf8(932, half), halfUtf8);
}

}  // namespace
