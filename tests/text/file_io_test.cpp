/*
 * Checks reading files whole, replacing them atomically, and the TStringList load and save built
 * on the same errors. Each test works in its own temporary folder and compares file bytes, the
 * exact error message and the names left in the folder. The failure tests also check that the old
 * target survives. One test mounts a tiny file system over the folder to run out of space, which
 * is why the fixture unmounts before the folder goes.
 */
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/expect_error.h"
#include "support/temp_folder.h"
#include "text/string_list.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ExpectError;

class FileIo : public ::testing::Test {
 protected:
  // Runs before the folder is removed: a small file system mounted on it goes first.
  void TearDown() override {
    if (mounted_) umount(folder_.c_str());
    // Adds the owner's rights without dropping others, so that the folder's mode does not stop its
    // removal.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
  }

  static std::string Read(const std::string& path) { return ReadFileBytes(path); }

  // Names in the folder, to show that no temporary file is left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, so the names are sorted before tests compare them.
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempFolder temp_;
  // Initialized from temp_, which must therefore be declared before it.
  const std::string folder_ = temp_.Path().string();
  bool mounted_ = false;
};

TEST_F(FileIo, LoadAndSaveKeepBytesAndWriteCrLf) {
  const std::string path = temp_.PathOf("help.txt");
  temp_.Write("help.txt", "x\r\ny\n");
  TStringList list;
  list.LoadFromFile(path);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"x", "y"}));
  list.Add("\x83\x40\xFF");
  list.SaveToFile(path);
  // The lone LF after y comes back as CR LF, while the bytes 83 40 FF pass through unconverted.
  EXPECT_EQ(Read(path), "x\r\ny\r\n\x83\x40\xFF\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"help.txt"}));

  temp_.Write("help.txt", "");
  list.LoadFromFile(path);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(FileIo, ReadRaisesCannotOpenForMissingNamesAndFolders) {
  const std::string missing = temp_.PathOf("missing.txt");
  ExpectError([&] { Read(missing); }, "Cannot open file " + missing);
  // Linux lets a folder be opened for reading and fails only at the read, yet the caller must get
  // the same message as for a missing file.
  ExpectError([&] { Read(folder_); }, "Cannot open file " + folder_);
  TStringList list;
  ExpectError([&] { list.LoadFromFile(missing); }, "Cannot open file " + missing);
}

TEST_F(FileIo, WriteReplacesAnExistingFileWhole) {
  const std::string path = temp_.PathOf("Navi.html");
  // The old content is longer than the new, so a write without truncation would leave a tail of
  // it.
  temp_.Write("Navi.html", std::string(1000, 'o'));
  WriteFileAtomically(path, "new");
  EXPECT_EQ(Read(path), "new");
  WriteFileAtomically(path, "");
  EXPECT_EQ(Read(path), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Navi.html"}));
}

TEST_F(FileIo, TargetsThatCannotBeCreatedRaiseCannotCreate) {
  const std::string inMissingFolder = temp_.PathOf("no/such/page.html");
  ExpectError([&] { WriteFileAtomically(inMissingFolder, "x"); },
              "Cannot create file " + inMissingFolder);

  const std::string folderName = temp_.PathOf("page.html");
  fs::create_directory(folderName);
  ExpectError([&] { WriteFileAtomically(folderName, "x"); }, "Cannot create file " + folderName);
  EXPECT_TRUE(fs::is_directory(folderName));

  // Renaming over a file on Linux asks for rights on the folder, not on the file, so a read-only
  // target has to be refused separately.
  const std::string protectedFile = temp_.PathOf("Index.lst");
  temp_.Write("Index.lst", "old");
  fs::permissions(protectedFile, fs::perms::owner_read | fs::perms::group_read);
  TStringList list;
  list.Add("new");
  ExpectError([&] { list.SaveToFile(protectedFile); }, "Cannot create file " + protectedFile);
  EXPECT_EQ(Read(protectedFile), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Index.lst", "page.html"}));
}

TEST_F(FileIo, FullDiskRaisesCannotWriteAndKeepsTheOldFile) {
  // The mount is tried only as super-user; 16 KiB is far too small for the 256 KiB written below.
  if (geteuid() != 0 || mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=16k") != 0) {
    GTEST_SKIP() << "mounting a small file system needs the super-user";
  }
  // Set only once the mount has succeeded, so TearDown unmounts nothing else.
  mounted_ = true;
  const std::string path = temp_.PathOf("page1.html");
  // Written after the mount, so the old page lies on the small file system and not in the folder
  // hidden beneath it.
  temp_.Write("page1.html", "old page");
  ExpectError([&] { WriteFileAtomically(path, std::string(256 * 1024, 'x')); },
              "Cannot write file " + path);
  EXPECT_EQ(Read(path), "old page");
  EXPECT_EQ(Names(), (std::vector<std::string>{"page1.html"}));
}

}  // namespace
