#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "leafwright-fs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Make(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string PathOf(const std::string& name) const { return (fs::path(folder_) / name).string(); }
  static std::string Read(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  }

  std::string folder_;
};

TEST_F(FileSystem, FileExistsOnlyForFiles) {
  EXPECT_TRUE(platform::FileExists(Make("a.txt", "A")));
  EXPECT_FALSE(platform::FileExists(folder_));
  EXPECT_FALSE(platform::FileExists(PathOf("missing.txt")));
  EXPECT_FALSE(platform::FileExists(""));
}

TEST_F(FileSystem, RenameNoReplaceNeverOverwrites) {
  const std::string a = Make("a.txt", "A");
  const std::string b = Make("b.txt", "B");
  EXPECT_FALSE(platform::RenameNoReplace(a, b));
  EXPECT_EQ(Read(a), "A");
  EXPECT_EQ(Read(b), "B");

  const std::string c = PathOf("C.TXT");
  EXPECT_TRUE(platform::RenameNoReplace(a, c));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(Read(c), "A");
  EXPECT_FALSE(platform::RenameNoReplace(PathOf("missing"), PathOf("other")));
}

TEST_F(FileSystem, ReplaceFileRefusesFoldersAndWriteProtectedFiles) {
  const std::string fresh = Make("fresh", "new");
  const std::string target = Make("target", "old");
  EXPECT_TRUE(platform::ReplaceFile(fresh, target));
  EXPECT_EQ(Read(target), "new");
  EXPECT_TRUE(platform::ReplaceFile(Make("fresh", "newer"), PathOf("created")));
  EXPECT_EQ(Read(PathOf("created")), "newer");

  const std::string folder = PathOf("folder");
  fs::create_directory(folder);
  EXPECT_FALSE(platform::ReplaceFile(Make("fresh", "x"), folder));
  EXPECT_TRUE(fs::is_directory(folder));

  fs::permissions(target, fs::perms::owner_read);
  EXPECT_FALSE(platform::ReplaceFile(PathOf("fresh"), target));
  EXPECT_EQ(Read(target), "new");

  platform::RemoveFile(PathOf("fresh"));
  EXPECT_FALSE(fs::exists(PathOf("fresh")));
}

TEST(FileSystemPaths, ProgramFileNamesTheRunningProgram) {
  const std::string program = platform::ProgramFile();
  EXPECT_TRUE(platform::FileExists(program));
  EXPECT_EQ(fs::path(program).filename(), "platform_tests");
  EXPECT_STREQ(platform::PathDelimiters(), "/");
}

}  // namespace
