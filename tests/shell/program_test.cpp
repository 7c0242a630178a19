// The program seen from outside where the fixture folders cannot look: stdout of --help and
// --version, usage errors, progress lines and the entry page of a headless run.

#include <gtest/gtest.h>

#include "shell/options.h"
#include "shell/run_program.h"
#include "support/temp_folder.h"

namespace {

using testing_support::RunLeafwright;
using testing_support::TempFolder;

TEST(Program, HelpAndVersionGoToStdout) {
  TempFolder folder;
  const auto version = RunLeafwright({"--version"}, folder.Path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Leafwright ver0.0.8 for Quoravel\n");
  EXPECT_EQ(version.err, "");

  const auto help = RunLeafwright({"--quiet", "--help", "a.txt"}, folder.Path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, UsageText());
  EXPECT_EQ(help.err, "");
}

TEST(Program, UsageErrorsGiveStatusTwoAndTheUsageOnStderr) {
  struct Row {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Row> rows = {
      {{"--bogus", "a.txt"}, "unknown option '--bogus'"},
      {{"--headless", "--codepage", "437"},
       "--codepage must be one of 932, 936, 949, 950, 65001, 1252, not '437'"},
      {{"--program-folder"}, "--program-folder needs a value"},
  };
  TempFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const auto run = RunLeafwright(row.arguments, folder.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "leafwright: " + row.message + "\n" + UsageText());
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(Program, ProgressLinesNameEachConvertedSourceAsGivenBehindItsWarnings) {
  TempFolder folder;
  folder.Write("a.txt", "[a.html\n[b.html\n");
  folder.Write("sub/b.txt", "[c.html\n*one\n*one\n");
  const std::string programFolder = folder.Folder();
  const auto run = RunLeafwright(
      {"--headless", "--program-folder", programFolder, "a.txt", "missing.txt", "sub/b.txt"},
      folder.Path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "a.txt: 2 pages, 0 headings, 0 warnings\n"
            "leafwright: warning: 'missing.txt': no such file, skipped [-Wsource]\n"
            "sub/b.txt:3:1: warning: topic 'one' is taken: every reference leads to the first "
            "heading of that name [-Wduplicate-topic]\n"
            "sub/b.txt:2:1: note: first defined here\n"
            "sub/b.txt: 1 page, 2 headings, 1 warning\n");
  // Headless, the entry page that a desktop run would open is printed instead.
  EXPECT_EQ(run.out, programFolder + "sub/Help.html\n");
}

// After a source every parameter is the batch's, as the host has it; one that spells an option
// of the program's own is still taken so, but said, since it was surely meant as the option.
TEST(Program, AnOptionAfterASourceIsTheBatchsParameterWithAWarning) {
  struct Row {
    std::vector<std::string> arguments;
    std::string err;
    int status;
  };
  const std::string late =
      "leafwright: warning: '--check' is taken as a parameter of the batch, not as an option: "
      "options come before the sources [-Wsource]\n";
  const std::vector<Row> rows = {
      {{"a.txt", "--check"}, late, 0},
      {{"--strict", "a.txt", "--check"}, late + "leafwright: 1 warning treated as errors\n", 1},
      {{"a.txt", "-check"}, "", 0},  // a start topic only
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    TempFolder folder;
    folder.Write("a.txt", "[a.html\nText.\n");
    std::vector<std::string> arguments = {"--headless", "--quiet", "--program-folder",
                                          folder.Folder()};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const auto run = RunLeafwright(arguments, folder.Path());
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(folder.Read("a.html"), "Text.\r\n");  // written, as without the parameter
  }
}

// A missing caption file ends the run with the host's own message, which names no file: the note
// says which file was looked for, and where the name stands in the current folder instead, how to
// point the program at the folder of the host's files.
TEST(Program, AMissingCaptionFileIsNamedInANote) {
  TempFolder folder;
  folder.Write("prog/help.txt", "!actionstring host.frm\n[a.html\n");
  folder.Write("host.frm", "form {\r\n}\r\n");
  const std::string programFolder = folder.PathOf("prog/");
  const auto run = RunLeafwright(
      {"--headless", "--quiet", "--program-folder", programFolder, "help.txt"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "prog/help.txt:1: error: File not found\n"
            "leafwright: note: the caption file looked for is '" +
                programFolder +
                "host.frm'; 'host.frm' exists in the current folder: give the folder "
                "that holds the host's files with --program-folder\n");
}

TEST(Program, ProgramFolderWithoutTrailingDelimiter) {
  TempFolder folder;
  folder.Write("a.txt", "[a.html\n#<P>a</P>\n");
  const auto run = RunLeafwright(
      {"--headless", "--quiet", "--program-folder", folder.Path().string(), "a.txt"}, "/");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, folder.Path().string() + "/Help.html\n");
  EXPECT_EQ(folder.Read("a.html"), "<P>a</P>\r\n");
}

// An installed tool keeps no data beside itself: without --program-folder the sources and the
// host files are found in the current folder.
TEST(Program, ProgramFolderDefaultsToTheCurrentFolder) {
  TempFolder folder;
  folder.Write("host/keys.ini", "[Keys]\nCount=1\nAct1.Name=FileSave\nAct1.Shortcut=C__083\n");
  folder.Write("help/a.txt", "!shortcut host/keys.ini Keys\n[a.html\n:save Save FileSave\n");
  const auto run = RunLeafwright({"--headless", "--quiet", "help/a.txt"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, folder.Folder() + "help/Help.html\n");
  EXPECT_NE(folder.Read("help/a.html").find("Ctrl+S"), std::string::npos);
}

}  // namespace
