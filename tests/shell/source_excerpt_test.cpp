// The source line and caret under each warning, which only a terminal gets.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "shell/run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Built from the source folder given at compile time, so the tests find the fixtures from whatever
// folder they are started in.
const fs::path kFixtures = fs::path(LEAFWRIGHT_SOURCE_DIR) / "tests" / "fixtures";

// Runs leafwright in `folder` with stdout and stderr on a pseudo-terminal; what the terminal got.
std::string RunOnTerminal(std::vector<std::string> arguments, const fs::path& folder,
                          const std::string& locale) {
  // The insertion must come before PointersTo: the pointers lead into these strings, and a later
  // insertion would move them. Both vectors are complete before the fork, so the child has nothing
  // left to build.
  arguments.insert(arguments.begin(), LEAFWRIGHT_BINARY);
  std::vector<char*> argv = testing_support::PointersTo(arguments);
  std::vector<std::string> environment = testing_support::RunEnvironment(locale);
  std::vector<char*> envp = testing_support::PointersTo(environment);
  int terminal = -1;
  // The child gets the pseudo-terminal as its stdin, stdout and stderr; the parent reads the other
  // end through `terminal`.
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    if (chdir(folder.c_str()) == 0) execve(LEAFWRIGHT_BINARY, argv.data(), envp.data());
    // Reached only when chdir or execve failed. _exit ends the copy of the test process without
    // running its exit handlers or flushing its inherited buffers a second time.
    _exit(127);
  }
  std::string output;
  char buffer[4096];
  // Reading comes before waitpid, since a child that filled the terminal's buffer would block
  // while the parent waited for it. On Linux the read fails with EIO once the child's side is
  // closed, so a negative size is a normal end here.
  for (ssize_t size; (size = read(terminal, buffer, sizeof buffer)) > 0;)
    output.append(buffer, size);
  close(terminal);
  int status = 0;
  waitpid(child, &status, 0);
  // The terminal turns each line end into CR LF.
  return testing_support::ReplaceAll(output, "\r\n", "\n");
}

TEST(SourceExcerpt, UnderEachWarningOnATerminalOnly) {
  testing_support::TempFolder folder;
  fs::copy(kFixtures / "diagnostics-kinds" / "in", folder.Path(), fs::copy_options::recursive);
  const std::vector<std::string> arguments = {"--headless", "--no-viewer", "--quiet", "--check",
                                              "help/help.txt"};
  // Column 25 of the reported line is the "@" that opens "@#sav.png@", so 24 blanks stand before
  // the caret.
  const std::string terminal = RunOnTerminal(arguments, folder.Path(), "C");
  EXPECT_NE(terminal.find("help/help.txt:12:25: warning: image 'sav.png' not found in "
                          "'../HelpImg/'; did you mean 'save.png'? [-Wimage]\n"
                          "  Shows @#logo.png@ and @#sav.png@.\n"
                          "                        ^\n"),
            std::string::npos)
      << terminal;
  // The note follows the source line of its warning.
  EXPECT_NE(terminal.find("[-Wduplicate-topic]\n:install Again\n^\nhelp/help.txt:9:1: note: "),
            std::string::npos)
      << terminal;
  // With stderr caught in a file, neither the plain nor the JSON form may carry the source line.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"--diagnostics=json"}}) {
    // The extra options go in front because options have to come before the sources.
    std::vector<std::string> piped = options;
    piped.insert(piped.end(), arguments.begin(), arguments.end());
    const auto run = testing_support::RunLeafwright(piped, folder.Path());
    EXPECT_EQ(run.err.find("Shows @#logo.png@"), std::string::npos) << run.err;
  }
  // JSON leaves the excerpt out even on a terminal.
  const std::string json = RunOnTerminal(
      {"--diagnostics=json", "--quiet", "--check", "help/help.txt"}, folder.Path(), "C");
  EXPECT_EQ(json.find("Shows @#logo.png@"), std::string::npos) << json;
}

// A Shift_JIS line is shown in the terminal's UTF-8, the caret after each Japanese character's two
// columns.
TEST(SourceExcerpt, JapaneseLineInTheTerminalsCharacterSet) {
  testing_support::TempFolder folder;
  fs::copy(kFixtures / "diagnostics-shift-jis" / "in", folder.Path(), fs::copy_options::recursive);
  const std::string terminal =
      RunOnTerminal({"--headless", "--quiet", "--check", "--codepage", "932", "help.txt"},
                    folder.Path(), "C.UTF-8");
  // The offsets below are counted from this position, so the test stops here when the warning is
  // missing.
  const std::size_t warning = terminal.find("help.txt:3:22: warning:");
  ASSERT_NE(warning, std::string::npos) << terminal;
  const std::size_t line = terminal.find('\n', warning) + 1;
  const std::size_t caret = terminal.find('\n', line) + 1;
  // The second line after the warning, without its line end: column 22 asks for 21 blanks and the
  // caret.
  const std::string caretLine = terminal.substr(caret, terminal.find('\n', caret) - caret);
  EXPECT_EQ(caretLine, std::string(21, ' ') + "^") << terminal;
}

}  // namespace
