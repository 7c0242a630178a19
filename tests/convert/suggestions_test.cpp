#include "convert/suggestions.h"

#include <gtest/gtest.h>

#include "platform/system_code_page.h"
#include "text/double_byte.h"

namespace {

TEST(SuggestionsTest, OnlyTheOneClearlyCloseCandidate) {
  Suggestions names{CodePage()};
  for (const char* name : {"install", "Product", "save", "open", "help.txt", "cat", "cut"}) {
    names.Add(name);
  }
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"instal", "install"},     // a letter missing
      {"INSTALL", ""},           // the same name as the lookup compares it: nothing to suggest
      {"prodct", "Product"},     // suggested as the help spells it
      {"hlep.txt", "help.txt"},  // two neighbours swapped
      {"sav", "save"},
      {"cot", ""},    // "cat" and "cut" are equally close
      {"xyzzy", ""},  // nothing near
      {"ab", ""},     // too short to guess from
      {"inst", ""},   // three edits away
  };
  for (const auto& [wanted, expected] : rows) {
    SCOPED_TRACE(wanted);
    EXPECT_EQ(names.Closest(wanted), expected);
  }
}

// Names added between searches and an index grown many times over still find each other.
TEST(SuggestionsTest, ManyCandidatesAddedBetweenSearches) {
  Suggestions names{CodePage()};
  for (int n = 0; n < 5000; ++n) {
    names.Add("topic" + std::to_string(n));
    if (n % 1000 == 999) {
      EXPECT_EQ(names.Closest("tpic" + std::to_string(n)), "topic" + std::to_string(n));
    }
  }
  EXPECT_EQ(names.Closest("topic17x"), "");  // as close to "topic17" as to "topic178" and others
  EXPECT_EQ(names.Closest("topcxyz"), "");
  EXPECT_EQ(names.Closest("opic4321"), "topic4321");
}

TEST(SuggestionsTest, ADoubleByteCharacterIsOneCharacter) {
  Suggestions names(platform::CodePageOf(932));
  const std::string save = "\x83\x74\x83\x40\x83\x43\x83\x8B\x95\xDB\x91\xB6";  // six characters
  names.Add(save);
  EXPECT_EQ(names.Closest(save.substr(0, 10)), save);
  // One byte of a character wrong is one character wrong.
  EXPECT_EQ(names.Closest(save.substr(0, 11) + "\xB7"), save);
}

// Two double-byte characters are as wide as four letters: one of them changed is a typo worth a
// suggestion, where a name of two letters is too short to guess from.
TEST(SuggestionsTest, ShortDoubleByteNamesAreSearched) {
  Suggestions names(platform::CodePageOf(932));
  const std::string keep = "\x95\xDB\x91\xB6";     // two characters
  const std::string product = "\x90\xBB\x95\x69";  // two characters, the second's trail "i"
  names.Add(keep);
  names.Add(product);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"\x95\xDB\x8A\xC7", keep},     // the second character another one
      {"\x90\xBB\x94\xF9", product},  // the same, where the candidate's trail byte is a letter
      {"\x95\xDB", ""},               // one character: too short to guess from
      {"\x95\xDB\x95\x69", ""},       // one character from each: as close to both
  };
  for (const auto& [wanted, expected] : rows) {
    SCOPED_TRACE(wanted);
    EXPECT_EQ(names.Closest(wanted), expected);
  }
}

}  // namespace
