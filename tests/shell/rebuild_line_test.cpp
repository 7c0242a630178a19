/*
 * Checks the line that reports a rebuild: first the text that names the changed files, then the
 * whole line with time, counts and duration.
 */
#include "shell/rebuild_line.h"

#include <gtest/gtest.h>

namespace {

TEST(RebuildLine, NamesTheChangedFilesBelowTheProgramFolderShortly) {
  struct Row {
    std::vector<std::string> files;
    std::string text;
  };
  // The first file is named and the rest are only counted. A path outside "/prog/" stays whole,
  // and "/prog/help/../HelpImg/a.png" has to lose its ".." before the prefix is cut and duplicates
  // are found.
  const std::vector<Row> rows = {
      {{"/prog/help/help.txt"}, "help/help.txt"},
      {{"/other/ini/keys.ini"}, "/other/ini/keys.ini"},
      {{"/prog/a.txt", "/prog/b.txt"}, "a.txt and 1 other file"},
      {{"/prog/a.txt", "/x/b.txt", "/prog/c.txt"}, "a.txt and 2 other files"},
      // The steps of a source's own path are left out, and one file reached twice is one.
      {{"/prog/help/../HelpImg/a.png"}, "HelpImg/a.png"},
      {{"/prog/help/../HelpImg/a.png", "/prog/HelpImg/a.png"}, "HelpImg/a.png"},
      {{"/prog/./a.txt", "/prog/b.txt"}, "a.txt and 1 other file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ChangedFilesText(row.files, "/prog/"), row.text);
  }
}

TEST(RebuildLine, TimeWhatChangedAndTheSummary) {
  // Only the clock fields matter to the expected text; 9 and 4 must come out padded as 09 and 04.
  std::tm time = {};
  time.tm_hour = 9;
  time.tm_min = 4;
  time.tm_sec = 31;
  EXPECT_EQ(RebuildLine(time, "help.txt", {14, 52, false}, std::chrono::milliseconds(38)),
            "09:04:31 help.txt changed: 14 pages, 52 headings in 38 ms");
  EXPECT_EQ(RebuildLine(time, "help.txt", {1, 1, false}, std::chrono::milliseconds(2)),
            "09:04:31 help.txt changed: 1 page, 1 heading in 2 ms");
  EXPECT_EQ(RebuildLine(time, "help.txt", {0, 0, true}, std::chrono::milliseconds(3)),
            "09:04:31 help.txt changed: failed after 3 ms");
}

}  // namespace
