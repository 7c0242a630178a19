/*
 * Checks that packed lines come back unchanged after Compact, including empty lines and an
 * embedded NUL, and that the joined text ends each line with CR LF and is empty without lines.
 */
#include "text/packed_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PackedLinesTest, GivesBackEachLineAndTheTextWithLineEnds) {
  const std::vector<std::string> lines = {"", "first", "", std::string("nul\0byte", 8), " \r "};
  PackedLines packed;
  for (const std::string& line : lines) packed.Add(line);
  packed.Compact();

  ASSERT_EQ(packed.Count(), static_cast<int>(lines.size()));
  std::string text;
  for (int index = 0; index < packed.Count(); ++index) {
    EXPECT_EQ(packed.Get(index), lines[index]);
    text += lines[index] + "\r\n";
  }
  EXPECT_EQ(packed.Text(), text);
  EXPECT_EQ(PackedLines().Text(), "");
}

}  // namespace
