/*
 * Checks the text made from an error and from the program's file name. One LeafwrightError goes
 * through both ErrorLine and ErrorBoxText, so each row shows how the two forms differ: the line
 * gets a prefix, the box text a closing period where one is due. ApplicationTitle is checked apart
 * from them.
 */
#include "shell/error_report.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorReport, StderrLineAndErrorBoxText) {
  struct Row {
    LeafwrightError error;
    std::string line;
    std::string box;
  };
  // The last byte counts as unsigned: "/" (0x2F) and 0xA0 lie above "." (0x2E) and get a period,
  // "-" (0x2D) does not.
  const std::vector<Row> rows = {
      {LeafwrightError("File not found"), "leafwright: File not found", "File not found."},
      {LeafwrightError("Cannot open file /h/a.txt"), "leafwright: Cannot open file /h/a.txt",
       "Cannot open file /h/a.txt."},
      // Nothing is appended after a last byte of "." or below it, such as an apostrophe.
      {LeafwrightError("Invalid data type for ''"), "leafwright: Invalid data type for ''",
       "Invalid data type for ''"},
      {LeafwrightError("Done."), "leafwright: Done.", "Done."},
      {LeafwrightError("ends-"), "leafwright: ends-", "ends-"},
      {LeafwrightError("ends/"), "leafwright: ends/", "ends/."},
      {LeafwrightError("\x82\xa0"), "leafwright: \x82\xa0", "\x82\xa0."},
      {LeafwrightError(""), "leafwright: ", ""},
      {LeafwrightError({"/h/a.txt", 3}, "'x' is not a valid integer value"),
       "leafwright: /h/a.txt:3: 'x' is not a valid integer value",
       "/h/a.txt:3: 'x' is not a valid integer value."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(ErrorLine(row.error), row.line);
    EXPECT_EQ(ErrorBoxText(row.error), row.box);
  }
}

TEST(ErrorReport, ApplicationTitle) {
  struct Row {
    std::string programFile;
    std::string title;
  };
  // The name runs from the last "/" to its first dot; its first letter stays as it is and the rest
  // becomes lower case.
  const std::vector<Row> rows = {
      {"/usr/bin/leafwright", "leafwright"},
      {"/opt/LEAFWRIGHT.EXE", "Leafwright"},
      {"/opt/LeafWright.Tool.exe", "Leafwright"},
      {"/opt/help.d/Lw2", "Lw2"},
      {"/opt/.hidden", ""},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.programFile);
    EXPECT_EQ(ApplicationTitle(row.programFile, CodePage()), row.title);
  }
}

}  // namespace
