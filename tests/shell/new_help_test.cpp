/*
 * Runs the built program with --new in an empty or prepared temporary folder and looks at its
 * status, its messages and the files it leaves. The successful case goes on to convert the new
 * help with a second run in the same folder, which depends on the settings file the first one
 * wrote. The refusals compare the folder's listing instead, to show that nothing was created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "shell/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunLeafwright;
using testing_support::TempFolder;

// Folders are listed as well as files, so a refused run that left only an empty folder behind
// would be noticed.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return files;
}

void CopyHostFiles(const TempFolder& folder) {
  fs::create_directories(folder.Path() / "host");
  for (const char* name : {"Quoravel.ini", "Quoravel.def"}) {
    fs::copy_file(fs::path(LEAFWRIGHT_SOURCE_DIR) / "examples" / "host" / name,
                  folder.Path() / "host" / name);
  }
}

// The starter help converts at once under --strict, with no warning, in both code pages, with
// the host's files and without them; a bare "leafwright" finds it through the settings file.
TEST(NewHelpTest, ConvertsCleanlyUnderStrict) {
  struct Row {
    std::vector<std::string> codePage;
    bool host;
    std::string commandLine;  // a line of the source that only this row has
  };
  // The expected lines are bytes in the code page of the row; the Japanese ones are spelled as
  // escapes because the source is written in code page 932.
  const std::vector<Row> rows = {
      {{}, false, "##<!-- The host's files go in the program folder"},
      {{}, true, "!shortcut host/Quoravel.ini Shortcuts\r\n"},
      {{"--codepage", "932"}, false, "##<!-- \x83\x7a\x83\x58\x83\x67"},  // ホスト
      {{"--codepage", "932"}, true, "|command \x83\x52\x83\x7d\x83\x93\x83\x68 FileSave\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.commandLine);
    TempFolder folder;
    // The host's files have to be there before --new runs, since the starter text it writes
    // depends on them.
    if (row.host) CopyHostFiles(folder);
    std::vector<std::string> arguments = row.codePage;
    arguments.insert(arguments.end(), {"--new", "guide/"});
    const auto made = RunLeafwright(arguments, folder.Path());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    EXPECT_NE(made.out.find("leafwright --serve"), std::string::npos) << made.out;
    EXPECT_NE(folder.Read("guide/help.txt").find(row.commandLine), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "HelpImg"));
    // The whole file is compared, line ends included. The codepage line appears only when a code
    // page was given, and "guide/" yields guide/help.txt with a single slash.
    EXPECT_EQ(folder.Read("leafwright.ini"),
              "; the settings of the help in guide/, started by leafwright --new\r\n"
              "[leafwright]\r\n" +
                  std::string(row.codePage.empty() ? "" : "codepage = 932\r\n") +
                  "source = guide/help.txt\r\n");

    // Neither a source nor a code page is passed, so both must come from leafwright.ini. --quiet
    // is left out because the summary line is read below.
    const auto converted = RunLeafwright({"--headless", "--no-viewer", "--strict"}, folder.Path());
    EXPECT_EQ(converted.status, 0) << converted.err;
    // With the host's files the starter help has one heading more, 9 instead of 8, on the same 6
    // pages.
    EXPECT_NE(converted.err.find("guide/help.txt: 6 pages, " + std::string(row.host ? "9" : "8") +
                                 " headings, 0 warnings"),
              std::string::npos)
        << converted.err;
    EXPECT_TRUE(fs::exists(folder.Path() / "guide" / "welcome.html"));
  }
}

// It never writes over a file: any of its files already there stops it before it writes anything.
TEST(NewHelpTest, RefusesAFileThatExists) {
  // Each row puts just one of the files in place, so a run that checked them one at a time while
  // writing would leave others behind and fail the listing below.
  for (const char* existing : {"guide/help.txt", "guide/Help.html", "leafwright.ini"}) {
    SCOPED_TRACE(existing);
    TempFolder folder;
    folder.Write(existing, "mine");
    const std::set<std::string> before = FilesBelow(folder.Path());
    const auto run = RunLeafwright({"--codepage", "932", "--new", "guide"}, folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "leafwright: " + folder.PathOf(existing) + " exists: --new writes nothing over it\n");
    EXPECT_EQ(FilesBelow(folder.Path()), before);
    EXPECT_EQ(folder.Read(existing), "mine");
  }
}

TEST(NewHelpTest, TakesOnlyAFolderBelowTheProgramFolder) {
  // "a/../../guide" starts inside but resolves to ../guide, so the path must be judged after its
  // ".." parts are worked out; "." is the program folder itself, not one below it.
  for (const char* outside : {"../guide", "/tmp/guide", "a/../../guide", "."}) {
    SCOPED_TRACE(outside);
    TempFolder folder;
    const auto run = RunLeafwright({"--new", outside}, folder.Path());
    // A bad folder is a usage error with status 2, while a file in the way ends with status 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("leafwright: --new needs a folder below the program folder, "
                                   "not '") +
                           outside + "'\n");
    EXPECT_TRUE(FilesBelow(folder.Path()).empty());
  }
}

}  // namespace
