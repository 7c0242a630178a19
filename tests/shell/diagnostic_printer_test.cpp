#include "shell/diagnostic_printer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A name in a source may hold any byte; on the terminal a control byte shows as its code, so an
// escape sequence in a reference name cannot clear the screen or retitle the window.
TEST(DiagnosticPrinter, ShowsControlBytesOfASourceEscaped) {
  std::ostringstream out;
  DiagnosticPrinter printer(out, false, 1252);
  Diagnostic diagnostic;
  diagnostic.Place = {.File = "help.txt", .Line = 3, .Column = 1};
  diagnostic.Message = "unknown reference '\x1B]0;owned\x07\x1B[2J\tx\x7F'";
  printer.Print({diagnostic});
  EXPECT_EQ(out.str(),
            "help.txt:3:1: warning: unknown reference '\\x1B]0;owned\\x07\\x1B[2J\tx\\x7F' "
            "[-Wreference]\n");
}

TEST(DiagnosticPrinter, ShowsControlBytesOfAnErrorEscaped) {
  std::ostringstream out;
  DiagnosticPrinter printer(out, false, 1252);
  printer.PrintFailure(LeafwrightError({"help.txt", 2}, "Cannot open file: a\x1B[2Jb.txt"), false);
  EXPECT_EQ(out.str().find('\x1B'), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("a\\x1B[2Jb.txt"), std::string::npos) << out.str();
}

}  // namespace
