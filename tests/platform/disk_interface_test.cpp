#include "platform/disk_interface.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "platform/output_record.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using platform::WriteResult;

class DiskFiles : public ::testing::Test {
 protected:
  // Runs before the folder is removed: a small file system mounted on it goes first.
  void TearDown() override {
    if (mounted_) umount(folder_.c_str());
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
  }

  std::string Read(const std::string& path) { return disk_.ReadFile(path).Bytes; }

  // Names in the folder, to show that no temporary file is left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempFolder temp_;
  const std::string folder_ = temp_.Path().string();
  bool mounted_ = false;
  platform::DiskInterface disk_;
};

TEST_F(DiskFiles, ReadGivesTheBytesOrTheErrorCode) {
  temp_.Write("help.txt", std::string("x\r\ny\n\0\x83\x40", 8));
  const platform::FileContent read = disk_.ReadFile(temp_.PathOf("help.txt"));
  EXPECT_TRUE(read.WasRead());
  EXPECT_EQ(read.Bytes, std::string("x\r\ny\n\0\x83\x40", 8));
  EXPECT_EQ(disk_.ReadFile(temp_.PathOf("missing.txt")).ErrorCode, platform::kFileNotFound);
  EXPECT_EQ(disk_.ReadFile(folder_).ErrorCode, platform::kAccessDenied);
  EXPECT_EQ(disk_.ReadFile(temp_.PathOf("help.txt/x.dfm")).ErrorCode, platform::kInvalidFilename);
  EXPECT_TRUE(disk_.FileExists(temp_.PathOf("help.txt")));
  EXPECT_FALSE(disk_.FileExists(folder_));
}

TEST_F(DiskFiles, WriteReplacesAnExistingFileWhole) {
  const std::string path = temp_.PathOf("Navi.html");
  temp_.Write("Navi.html", std::string(1000, 'o'));
  EXPECT_EQ(disk_.WriteFile(path, "new"), WriteResult::Written);
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(disk_.WriteFile(path, ""), WriteResult::Written);
  EXPECT_EQ(Read(path), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Navi.html"}));
}

// A rewrite with the same bytes leaves the file as it stood: same inode, same modification time;
// other bytes replace it through a new file, whatever its length.
TEST_F(DiskFiles, OnlyChangedFilesAreReplaced) {
  struct Case {
    const char* name;
    std::string old;
    std::string bytes;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"same.html", "<p>same</p>\r\n", "<p>same</p>\r\n", false},
      {"empty.lst", "", "", false},
      {"one-byte.html", "<p>same</p>", "<p>sane</p>", true},
      {"longer.html", "<p>", "<p>more", true},
      {"shorter.html", "<p>more", "<p>", true},
      {"large.html", std::string(200000, 'a'), std::string(199999, 'a') + "b", true}};
  for (const Case& file : cases) {
    SCOPED_TRACE(file.name);
    const std::string path = temp_.Write(file.name, file.old);
    // A time well in the past, so that any write would show in it.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(path, old);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    EXPECT_EQ(disk_.WriteFile(path, file.bytes), WriteResult::Written);
    EXPECT_EQ(Read(path), file.bytes);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, file.replaced);
    EXPECT_EQ(fs::last_write_time(path) != old, file.replaced);
  }
  EXPECT_EQ(Names().size(), cases.size());
}

// A run killed while writing leaves a temporary file; the next run that writes into the folder
// removes it, even when it writes the same bytes, and nothing else of the folder.
TEST_F(DiskFiles, TemporaryFilesThatAKilledRunLeftAreRemoved) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : {"navi1313.html.~0.tmp", "Navi.html.~12.tmp", "keep.~x.tmp", "keep.tmp",
                           ".~0.tmp", "keep.html.~0.tmp.bak"}) {
    fs::last_write_time(temp_.Write(name, "half"), old);
  }
  temp_.Write("new.html.~0.tmp", "a write in progress");
  temp_.Write("Navi.html", "same");
  EXPECT_EQ(disk_.WriteFile(temp_.PathOf("Navi.html"), "same"), WriteResult::Written);
  EXPECT_EQ(Names(), (std::vector<std::string>{".~0.tmp", "Navi.html", "keep.html.~0.tmp.bak",
                                               "keep.tmp", "keep.~x.tmp", "new.html.~0.tmp"}));
  EXPECT_TRUE(platform::IsTemporaryFileName("navi1313.html.~0.tmp"));
  EXPECT_FALSE(platform::IsTemporaryFileName("notes.tmp"));
}

// Where the bytes are already there but a write would fail, it still fails: the shortcut never
// hides a target that could not be written.
TEST_F(DiskFiles, SameBytesInAFileThatCannotBeReplacedStillFail) {
  const std::string protectedFile = temp_.Write("Index.lst", "same");
  fs::permissions(protectedFile, fs::perms::owner_read);
  EXPECT_EQ(disk_.WriteFile(protectedFile, "same"), WriteResult::CannotCreate);

  // A link to a file with the bytes is replaced by a file of its own, as any link is.
  const std::string target = temp_.Write("target.html", "page");
  const std::string link = temp_.PathOf("link.html");
  fs::create_symlink(target, link);
  EXPECT_EQ(disk_.WriteFile(link, "page"), WriteResult::Written);
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(Read(link), "page");
}

TEST_F(DiskFiles, TargetsThatCannotBeCreatedRaiseCannotCreate) {
  const std::string inMissingFolder = temp_.PathOf("no/such/page.html");
  EXPECT_EQ(disk_.WriteFile(inMissingFolder, "x"), WriteResult::CannotCreate);

  const std::string folderName = temp_.PathOf("page.html");
  fs::create_directory(folderName);
  EXPECT_EQ(disk_.WriteFile(folderName, "x"), WriteResult::CannotCreate);
  EXPECT_TRUE(fs::is_directory(folderName));

  const std::string protectedFile = temp_.PathOf("Index.lst");
  temp_.Write("Index.lst", "old");
  fs::permissions(protectedFile, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(disk_.WriteFile(protectedFile, "new"), WriteResult::CannotCreate);
  EXPECT_EQ(Read(protectedFile), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Index.lst", "page.html"}));
}

TEST_F(DiskFiles, DevicesAndPipesAreNeitherReadNorReplaced) {
  const std::string pipe = temp_.PathOf("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero"), std::string("/dev/stdin")}) {
    SCOPED_TRACE(path);
    if (!fs::exists(path) || fs::is_regular_file(path)) continue;
    EXPECT_EQ(disk_.ReadFile(path).ErrorCode, platform::kFileNotFound);
    EXPECT_FALSE(disk_.FileExists(path));
  }
  EXPECT_EQ(disk_.WriteFile(pipe, "page"), WriteResult::CannotCreate);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(Names(), (std::vector<std::string>{"pipe"}));
}

TEST_F(DiskFiles, FullDiskRaisesCannotWriteAndKeepsTheOldFile) {
  if (geteuid() != 0 || mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=16k") != 0) {
    GTEST_SKIP() << "mounting a small file system needs the super-user";
  }
  mounted_ = true;
  const std::string path = temp_.PathOf("page1.html");
  temp_.Write("page1.html", "old page");
  EXPECT_EQ(disk_.WriteFile(path, std::string(256 * 1024, 'x')), WriteResult::CannotWrite);
  EXPECT_EQ(Read(path), "old page");
  EXPECT_EQ(Names(), (std::vector<std::string>{"page1.html"}));
}

// A rebuild with the record of the run before: outputs whose files are as that run left them
// are taken at the record's word, every other one is read back or written.
class RecordedOutputs : public DiskFiles {
 protected:
  // A first run's outputs and their record, saved a minute after the writes, as a later run
  // finds them.
  void FirstRun(const std::vector<std::pair<std::string, std::string>>& outputs) {
    platform::DiskInterface first;
    for (const auto& [name, bytes] : outputs) {
      ASSERT_EQ(first.WriteFile(temp_.PathOf(name), bytes), WriteResult::Written);
    }
    first.SaveOutputRecords();
    ASSERT_TRUE(fs::exists(RecordPath()));
    fs::last_write_time(RecordPath(), fs::last_write_time(RecordPath()) + std::chrono::minutes(1));
  }

  std::string RecordPath() const { return temp_.PathOf(std::string(platform::kOutputRecordName)); }

  // New bytes of the same size put into a file behind the record's back, with the file's time
  // put back: only a read can tell.
  void Forge(const std::string& name, const std::string& bytes) {
    const auto time = fs::last_write_time(temp_.PathOf(name));
    temp_.Write(name, bytes);
    fs::last_write_time(temp_.PathOf(name), time);
  }

  ino_t Inode(const std::string& name) const {
    struct stat status;
    return stat(temp_.PathOf(name).c_str(), &status) == 0 ? status.st_ino : 0;
  }
};

TEST_F(RecordedOutputs, FilesAsRecordedAreNotReadBack) {
  FirstRun({{"a.html", "<p>a</p>"}, {"b.html", "<p>b</p>"}});
  Forge("a.html", "<p>x</p>");
  const ino_t inode = Inode("a.html");
  EXPECT_EQ(disk_.WriteFile(temp_.PathOf("a.html"), "<p>a</p>"), WriteResult::Written);
  // What the record trusts was not read: the forged bytes stay.
  EXPECT_EQ(Read(temp_.PathOf("a.html")), "<p>x</p>");
  EXPECT_EQ(Inode("a.html"), inode);
}

// Whatever the record says, a file changed, removed or of other bytes ends with the new bytes,
// and an unchanged one keeps its file.
TEST_F(RecordedOutputs, EveryOtherFileEndsWithTheNewBytes) {
  FirstRun({{"same.html", "same"},
            {"changed.html", "page"},
            {"removed.html", "page"},
            {"new-bytes.html", "page"},
            {"touched.html", "page"}});
  temp_.Write("changed.html", "edit");
  fs::remove(temp_.PathOf("removed.html"));
  fs::last_write_time(temp_.PathOf("touched.html"),
                      fs::last_write_time(temp_.PathOf("touched.html")) - std::chrono::hours(1));
  const ino_t same = Inode("same.html");
  const ino_t touched = Inode("touched.html");
  for (const char* name : {"same.html", "changed.html", "removed.html", "touched.html"}) {
    EXPECT_EQ(
        disk_.WriteFile(temp_.PathOf(name), name == std::string("same.html") ? "same" : "page"),
        WriteResult::Written);
  }
  EXPECT_EQ(disk_.WriteFile(temp_.PathOf("new-bytes.html"), "page 2"), WriteResult::Written);
  EXPECT_EQ(Read(temp_.PathOf("same.html")), "same");
  EXPECT_EQ(Read(temp_.PathOf("changed.html")), "page");
  EXPECT_EQ(Read(temp_.PathOf("removed.html")), "page");
  EXPECT_EQ(Read(temp_.PathOf("new-bytes.html")), "page 2");
  // A file with another time but the same bytes is read back and kept.
  EXPECT_EQ(Read(temp_.PathOf("touched.html")), "page");
  EXPECT_EQ(Inode("touched.html"), touched);
  EXPECT_EQ(Inode("same.html"), same);
}

// Without a record that can be trusted, every file is read back as it was before records.
TEST_F(RecordedOutputs, DamagedMissingOrRecentRecordsFallBackToReading) {
  const std::string record = RecordPath();
  const std::string page = temp_.PathOf("a.html");
  const std::vector<std::pair<const char*, std::function<void()>>> rows = {
      {"damaged",
       [&] {
         std::string text = testing_support::ReadFile(record);
         text[text.size() / 2] ^= 1;
         const auto time = fs::last_write_time(record);
         temp_.Write(std::string(platform::kOutputRecordName), text);
         fs::last_write_time(record, time);
       }},
      {"removed", [&] { fs::remove(record); }},
      // Saved in the tick in which the page was written: the page may have changed since.
      {"as old as the page", [&] { fs::last_write_time(record, fs::last_write_time(page)); }}};
  for (const auto& [name, damage] : rows) {
    SCOPED_TRACE(name);
    FirstRun({{"a.html", "<p>a</p>"}});
    damage();
    Forge("a.html", "<p>x</p>");
    platform::DiskInterface rebuild;
    EXPECT_EQ(rebuild.WriteFile(temp_.PathOf("a.html"), "<p>a</p>"), WriteResult::Written);
    EXPECT_EQ(Read(temp_.PathOf("a.html")), "<p>a</p>");
  }
}

// The record is written like an output and only when what it records changed; one that cannot
// be written fails nothing, and a later run reads the files back instead.
TEST_F(RecordedOutputs, RecordIsWrittenOnlyWhenItChanges) {
  FirstRun({{"a.html", "<p>a</p>"}});
  const auto saved = fs::last_write_time(RecordPath());
  const ino_t record = Inode(std::string(platform::kOutputRecordName));
  EXPECT_EQ(disk_.WriteFile(temp_.PathOf("a.html"), "<p>a</p>"), WriteResult::Written);
  disk_.SaveOutputRecords();
  EXPECT_EQ(fs::last_write_time(RecordPath()), saved);
  EXPECT_EQ(Inode(std::string(platform::kOutputRecordName)), record);

  EXPECT_EQ(disk_.WriteFile(temp_.PathOf("a.html"), "<p>b</p>"), WriteResult::Written);
  disk_.SaveOutputRecords();
  EXPECT_NE(Inode(std::string(platform::kOutputRecordName)), record);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{std::string(platform::kOutputRecordName), "a.html"}));

  fs::remove(RecordPath());
  fs::create_directory(RecordPath());
  platform::DiskInterface blocked;
  EXPECT_EQ(blocked.WriteFile(temp_.PathOf("a.html"), "<p>c</p>"), WriteResult::Written);
  blocked.SaveOutputRecords();
  EXPECT_TRUE(fs::is_directory(RecordPath()));
  EXPECT_EQ(Read(temp_.PathOf("a.html")), "<p>c</p>");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{std::string(platform::kOutputRecordName), "a.html"}));
}

// A Shift_JIS page name whose trail byte is "\\" (0x83 0x5C) names a file of the folder, so
// its entry goes into the folder's record.
TEST_F(RecordedOutputs, RecordStaysInTheFolderOfItsOutputs) {
  const std::string name = "\x83\\.html";
  EXPECT_EQ(disk_.WriteFile(temp_.PathOf(name), "page"), WriteResult::Written);
  disk_.SaveOutputRecords();
  EXPECT_EQ(Names(), (std::vector<std::string>{std::string(platform::kOutputRecordName), name}));
  EXPECT_NE(testing_support::ReadFile(RecordPath()).find(" " + name + "\n"), std::string::npos);
}

// A page may bear any name, the record's too: the record then gives way.
TEST_F(RecordedOutputs, AnOutputOfTheRecordsNameIsKept) {
  const std::string page = "<p>a page</p>";
  EXPECT_EQ(disk_.WriteFile(temp_.PathOf("a.html"), "a"), WriteResult::Written);
  EXPECT_EQ(disk_.WriteFile(RecordPath(), page), WriteResult::Written);
  disk_.SaveOutputRecords();
  EXPECT_EQ(Read(RecordPath()), page);
}

TEST(IoErrorTest, MessagesFollowTheCode) {
  const std::vector<std::pair<int, std::string>> rows = {{2, "File not found"},
                                                         {3, "Invalid filename"},
                                                         {4, "Too many open files"},
                                                         {5, "File access denied"},
                                                         {100, "Read beyond end of file"},
                                                         {101, "Disk full"},
                                                         {106, "Invalid numeric input"},
                                                         {30, "I/O error 30"},
                                                         {0, "I/O error 0"}};
  for (const auto& [code, message] : rows)
    EXPECT_EQ(platform::IoErrorMessage(code), message) << code;
}

}  // namespace
