/*
 * Checks how the program to start is cut out of a registered command line, by its double quotes
 * alone.
 */
#include "shell/viewer_command.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerCommand, QuoteRules) {
  struct Row {
    std::string registered;
    std::string command;
  };
  // After a leading quote the text runs to the next quote, or to the end if there is none.
  // Otherwise it runs to the first quote, so an unquoted "-nohome" stays part of the command.
  const std::vector<Row> rows = {
      {"explorer.exe", "explorer.exe"},
      {R"("C:\Viewer\view.exe" -nohome)", R"(C:\Viewer\view.exe)"},
      {R"(C:\Viewer\view.exe -nohome)", R"(C:\Viewer\view.exe -nohome)"},
      // Cut before the opening quote of the argument: the blank in front of it stays.
      {R"(C:\Viewer\view.exe "%1")", R"(C:\Viewer\view.exe )"},
      {"\"", ""},
      {"\"\"", ""},
      {"", ""},
      {R"("C:\Program Files\View\view.exe" "%1")", R"(C:\Program Files\View\view.exe)"},
      {R"("unclosed path)", "unclosed path"},
      {"xdg-open", "xdg-open"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.registered);
    EXPECT_EQ(ViewerCommand(row.registered), row.command);
  }
}

}  // namespace
