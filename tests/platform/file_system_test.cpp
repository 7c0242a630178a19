/*
 * Runs the platform's file calls on real files, checking both the result returned and what is left
 * on disk. GoogleTest builds the fixture anew for each test, so each one works in its own
 * TempFolder and can reuse names like "a.txt". Where a call is refused over an existing file, the
 * target is read back to see that it kept its bytes.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system_code_page.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;

class FileSystem : public ::testing::Test {
 protected:
  testing_support::TempFolder temp_;
};

TEST_F(FileSystem, FileExistsOnlyForFiles) {
  EXPECT_TRUE(platform::FileExists(temp_.Write("a.txt", "A")));
  EXPECT_FALSE(platform::FileExists(temp_.Path().string()));
  EXPECT_FALSE(platform::FileExists(temp_.PathOf("missing.txt")));
  EXPECT_FALSE(platform::FileExists(""));
}

TEST_F(FileSystem, RenameNoReplaceNeverOverwrites) {
  const std::string a = temp_.Write("a.txt", "A");
  const std::string b = temp_.Write("b.txt", "B");
  EXPECT_FALSE(platform::RenameNoReplace(a, b));
  EXPECT_EQ(ReadFile(a), "A");
  EXPECT_EQ(ReadFile(b), "B");

  const std::string c = temp_.PathOf("C.TXT");
  EXPECT_TRUE(platform::RenameNoReplace(a, c));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(ReadFile(c), "A");
  EXPECT_FALSE(platform::RenameNoReplace(temp_.PathOf("missing"), temp_.PathOf("other")));
}

TEST_F(FileSystem, ReplaceFileRefusesFoldersAndWriteProtectedFiles) {
  const std::string fresh = temp_.Write("fresh", "new");
  const std::string target = temp_.Write("target", "old");
  EXPECT_TRUE(platform::ReplaceFile(fresh, target));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_TRUE(platform::ReplaceFile(temp_.Write("fresh", "newer"), temp_.PathOf("created")));
  EXPECT_EQ(temp_.Read("created"), "newer");

  const std::string folder = temp_.PathOf("folder");
  fs::create_directory(folder);
  EXPECT_FALSE(platform::ReplaceFile(temp_.Write("fresh", "x"), folder));
  EXPECT_TRUE(fs::is_directory(folder));

  // Leaves the file no write permission at all. A plain POSIX rename would still replace it, since
  // that needs write access to the folder and not to the file, so the refusal has to come from
  // ReplaceFile itself.
  fs::permissions(target, fs::perms::owner_read);
  // Relies on the refused call above having left "fresh" in place; without a source this could
  // fail for the wrong reason.
  EXPECT_FALSE(platform::ReplaceFile(temp_.PathOf("fresh"), target));
  EXPECT_EQ(ReadFile(target), "new");

  platform::RemoveFile(temp_.PathOf("fresh"));
  EXPECT_FALSE(fs::exists(temp_.PathOf("fresh")));
}

// What Windows would open for a missing name: the entries equal to it ignoring case, in the code
// page's own comparison (a double-byte character's trail byte is no letter).
TEST_F(FileSystem, CaseVariantsOfAMissingName) {
  temp_.Write("Screen.png", "");
  temp_.Write("Pic.png", "");
  temp_.Write("PIC.png", "");
  temp_.Write("\x83\x43.txt", "");  // a Shift_JIS character whose trail byte is "C"
  const std::string folder = temp_.Folder();
  struct Row {
    std::string name;
    std::vector<std::string> variants;
  };
  // Variants are compared in order, by byte value: "PIC.png" comes before "Pic.png" because "I" is
  // 0x49 and "i" is 0x69. Having both needs a file system that tells case apart.
  const std::vector<Row> rows = {
      {"Screen.png", {}},  // there under its own name
      {"screen.PNG", {folder + "Screen.png"}},
      {"pic.png", {folder + "PIC.png", folder + "Pic.png"}},
      {"nothing.png", {}},
      {"gone/Screen.png", {}},
      {"\x83\x63.txt", {}},  // another character, though its trail byte is the lower-case "c"
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(platform::CaseVariants(folder + row.name, platform::CodePageOf(932)), row.variants);
  }
}

TEST(FileSystemPaths, ProgramFileNamesTheRunningProgram) {
  const std::string program = platform::ProgramFile();
  EXPECT_TRUE(platform::FileExists(program));
  // Tied to the name of the test executable; renaming that breaks this line.
  EXPECT_EQ(fs::path(program).filename(), "platform_tests");
  EXPECT_STREQ(platform::PathDelimiters(), "/");
}

}  // namespace
