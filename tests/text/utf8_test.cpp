#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecodeUtf8At, ReadsOneCharacterOrOneInvalidByte) {
  struct Row {
    std::string text;
    char32_t codePoint;
    std::size_t length;
    bool valid;
  };
  const Row rows[] = {
      {"A", U'A', 1, true},
      {"\xC3\xA9", U'\u00E9', 2, true},
      {"\xE6\x97\xA5", U'\u65E5', 3, true},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"\xC1\x81", 0, 1, false},          // an overlong lead
      {"\xF5\x80\x80\x80", 0, 1, false},  // beyond the last plane
      {"\xE6\x97", 0, 1, false},          // cut short by the end
      {"\xE6\x41\xA5", 0, 1, false},      // a wrong continuation byte
      {"\x80", 0, 1, false},              // a continuation byte alone
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Utf8Character character = DecodeUtf8At(row.text, 0);
    EXPECT_EQ(character.Valid, row.valid);
    EXPECT_EQ(character.Length, row.length);
    if (row.valid) {
      EXPECT_EQ(character.CodePoint, row.codePoint);
    }
  }
}

}  // namespace
