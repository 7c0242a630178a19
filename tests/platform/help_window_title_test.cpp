/*
 * Checks which window titles count as the help window's: the marker must appear with exact case
 * and spacing, wholly within the first 255 bytes.
 */
#include "platform/help_window_title.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TitleCase {
  std::string title;
  bool isHelpWindow;
};

std::string Padded(std::size_t blanks, const std::string& tail) {
  return std::string(blanks, ' ') + tail;
}

TEST(HelpWindowTitle, MarkerWithinTheFirst255Bytes) {
  // The marker is 13 bytes long, so 242 blanks end it on byte 255 and 243 on byte 256. Titles with
  // a NUL or double-byte characters give their length explicitly, as a literal alone would stop at
  // the NUL.
  const std::vector<TitleCase> cases = {
      {"Quoravel Help", true},
      {"Quoravel Help - Commands", true},
      {"Index - Quoravel Help", true},
      {"", false},
      {"quoravel help", false},
      {"QUORAVEL HELP", false},
      {"Quoravel  Help", false},
      {"Quoravel Hel", false},
      {"Quoravel", false},
      {std::string("Quoravel\0Help", 13), false},
      {std::string("\x83\x4e Quoravel Help \x82\xa0", 19), true},
      // The marker ends on byte 255, or one byte later.
      {Padded(242, "Quoravel Help"), true},
      {Padded(243, "Quoravel Help"), false},
      {Padded(300, "Quoravel Help"), false},
  };
  for (const TitleCase& row : cases) {
    SCOPED_TRACE(row.title.size() > 40 ? "padded to " + std::to_string(row.title.size())
                                       : row.title);
    EXPECT_EQ(platform::IsHelpWindowTitle(row.title), row.isHelpWindow);
  }
}

}  // namespace
