/*
 * Checks case-insensitive comparison of code-page text, first against recorded system results for
 * two locales, then against hand-picked byte pairs. The recorded pairs also test the key function,
 * whose keys must be equal exactly when the texts compare equal.
 */
#include "platform/system_code_page.h"
#include "platform/compare.h"

#include <gtest/gtest.h>

#include <string>

#include "support/json.h"

namespace {

// The bytes a record passed: the whole hex text, or the given count of its bytes.
std::string Argument(const json::Value& pair, const char* hexField, const char* lengthField) {
  const std::string bytes = json::BytesFromHex(pair[hexField].text);
  const int length = pair[lengthField].Int();
  // A negative length selects the whole text; substr also stops at the end if the count is larger
  // than the text.
  return length < 0 ? bytes : bytes.substr(0, length);
}

TEST(Compare, AgreesWithTheRecordedSystemComparison) {
  const json::Value records = json::ParseFile(json::GroundtruthPath("compare.json"));
  for (const char* locale : {"default_locale", "japanese_locale"}) {
    const json::Value& setup = records[locale];
    const int codePage = setup["acp"].Int();
    for (const json::Value& pair : setup["pairs"].items) {
      SCOPED_TRACE(std::string(locale) + " " + pair["name"].text);
      const std::string a = Argument(pair, "a_hex", "a_len_arg");
      const std::string b = Argument(pair, "b_hex", "b_len_arg");
      const bool equal = pair["equal_ignorecase_user_default"].boolean;
      EXPECT_EQ(platform::TextEqualIgnoreCase(a, b, platform::CodePageOf(codePage)), equal);
      EXPECT_EQ(platform::IgnoreCaseKey(a, platform::CodePageOf(codePage)) ==
                    platform::IgnoreCaseKey(b, platform::CodePageOf(codePage)),
                equal);
    }
  }
}

TEST(Compare, FoldsWholeAlphabetsButNoTrailBytes) {
  struct Row {
    std::string a;
    std::string b;
    int codePage;
    bool equal;
  };
  // In code page 932 the Cyrillic small letters skip trail byte 0x7F: 84 4E pairs with 84 7E
  // (+0x30), but 84 4F with 84 80 (+0x31), so a fixed offset would fail. In 1252, D7 and F7 are
  // the multiplication and division signs, 0x20 apart like letters yet no case pair.
  const std::vector<Row> rows = {
      {"\x84\x4E\x84\x4F\x84\x60", "\x84\x7E\x84\x80\x84\x91", 932, true},
      {"\x84\x4F", "\x84\x7F", 932, false},
      {"\x83\x41", "\x83\x61", 932, false},  // katakana whose trail bytes read "A" and "a"
      {"\x81\x41", "\x81\x61", 936, false},
      {"\x82\x60x", "\x82\x81X", 932, true},
      {"\x8A\x8C\x8E\x9F\xC0\xDE", "\x9A\x9C\x9E\xFF\xE0\xFE", 1252, true},
      {"\xD7", "\xF7", 1252, false},
      {"\xDF", "SS", 1252, false},
      {"\xC4", "\xE4", 65001, false},
      {"ABC", "abc", 949, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.a + " " + row.b);
    EXPECT_EQ(platform::TextEqualIgnoreCase(row.a, row.b, platform::CodePageOf(row.codePage)),
              row.equal);
  }
}

}  // namespace
