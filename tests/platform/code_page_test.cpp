/*
 * Checks the lead-byte ranges of code pages against recorded system data, and the code page chosen
 * under the plain "C" locale. The second test changes the process environment and puts it back.
 */
#include "platform/system_code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/json.h"

namespace {

using Ranges = std::vector<std::pair<unsigned char, unsigned char>>;

unsigned char ByteOf(const json::Value& hex) {
  return static_cast<unsigned char>(std::stoul(hex.text, nullptr, 16));
}

TEST(CodePage, LeadByteRangesAgreeWithTheRecordedCodePages) {
  const json::Value records = json::ParseFile(json::GroundtruthPath("codepages.json"));
  for (const json::Value& info : records["japanese_locale"]["cpinfo"].items) {
    const int codePage = info["codepage"].Int();
    if (codePage < 2) continue;  // the current-code-page aliases, not code pages of their own
    SCOPED_TRACE(codePage);
    Ranges expected;
    for (const json::Value& range : info["lead_byte_ranges"].items) {
      expected.emplace_back(ByteOf(range[0]), ByteOf(range[1]));
    }
    // The vectors compare element by element, so the ranges must also come in the recorded order.
    EXPECT_EQ(platform::LeadByteRanges(codePage), expected);
  }
  EXPECT_EQ(platform::LeadByteRanges(65001), Ranges{});
}

TEST(CodePage, PlainLocaleHasNoDoubleByteCodePage) {
  const char* saved = std::getenv("LC_ALL");
  // Copied before setenv, which may invalidate the pointer getenv returned; afterwards saved is
  // only tested for null.
  const std::string previous = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(platform::SystemAnsiCodePage(), 1252);
  if (saved) {
    setenv("LC_ALL", previous.c_str(), 1);
  } else {
    // A variable that was unset is removed again, since an empty value is not the same as none.
    unsetenv("LC_ALL");
  }
}

}  // namespace
