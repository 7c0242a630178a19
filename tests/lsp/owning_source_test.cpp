#include "lsp/owning_source.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/disk_interface.h"
#include "platform/memory_file_interface.h"
#include "support/temp_folder.h"

namespace {

const CodePage kCodePage;  // the paths are ASCII

// Memory files that remember how many bytes each read asked for.
class CountingFiles : public platform::MemoryFileInterface {
 public:
  platform::FileContent ReadFile(const std::string& path) override {
    limits[path] = std::string::npos;
    return MemoryFileInterface::ReadFile(path);
  }
  platform::FileContent ReadStart(const std::string& path, std::size_t limit) override {
    platform::FileContent content = MemoryFileInterface::ReadStart(path, limit);
    limits[path] = limit;
    return content;
  }

  std::map<std::string, std::size_t> limits;
};

TEST(OwningSource, FindsTheSourceThatIncludesTheFile) {
  CountingFiles files;
  files.Put("/w/help/chapter.txt", "[c.html\n");
  files.Put("/w/help/notes.txt", "no directive\n");
  files.Put("/w/main.txt", "[p.html\n!include help/chapter.txt\n");
  EXPECT_EQ(OwningSource(files, "/w/help/chapter.txt", "/w/", kCodePage), "/w/main.txt");
  EXPECT_EQ(OwningSource(files, "/w/help/notes.txt", "/w/", kCodePage), "/w/help/notes.txt");
  // Not above the workspace folder.
  EXPECT_EQ(OwningSource(files, "/w/help/chapter.txt", "/w/help/", kCodePage),
            "/w/help/chapter.txt");
}

// A huge file beside the source is read only as far as its start.
TEST(OwningSource, ReadsOnlyTheStartOfEachFile) {
  CountingFiles files;
  files.Put("/w/chapter.txt", "[c.html\n");
  files.Put("/w/big.dat", std::string(std::size_t{3} << 20, 'x') + "\n!include chapter.txt\n");
  EXPECT_EQ(OwningSource(files, "/w/chapter.txt", "/w/", kCodePage), "/w/chapter.txt");
  ASSERT_TRUE(files.limits.count("/w/big.dat"));
  EXPECT_LE(files.limits["/w/big.dat"], std::size_t{1} << 20);
}

// On disk too: a sparse file of 2 GiB beside the source gives its first MiB, not all of it.
TEST(OwningSource, ReadsTheStartOfALargeFileOnDisk) {
  testing_support::TempFolder folder;
  const std::string chapter = folder.Write("chapter.txt", "[c.html\n");
  folder.Write("help.txt", "[p.html\n!include chapter.txt\n");
  std::filesystem::resize_file(folder.Write("huge.dat", ""), std::uintmax_t{2} << 30);
  platform::DiskInterface disk;
  EXPECT_EQ(disk.ReadStart(folder.PathOf("huge.dat"), 10).Bytes, std::string(10, '\0'));
  EXPECT_EQ(OwningSource(disk, chapter, folder.Folder(), kCodePage), folder.PathOf("help.txt"));
}

// The system's folders hold endless files; a folder of thousands of files is searched only so far.
TEST(OwningSource, BoundedSearch) {
  CountingFiles files;
  files.Put("/proc/self/a.txt", "[a.html\n");
  files.Put("/proc/self/b.txt", "!include a.txt\n");
  files.Put("/w/sys/../../sys/x.txt", "[x.html\n");
  EXPECT_EQ(OwningSource(files, "/proc/self/a.txt", "", kCodePage), "/proc/self/a.txt");
  EXPECT_TRUE(files.limits.empty());
  for (int i = 0; i < 5000; ++i) files.Put("/many/" + std::to_string(i) + ".txt", "text\n");
  OwningSource(files, "/many/0.txt", "", kCodePage);
  EXPECT_LT(files.limits.size(), 5000u);
}

}  // namespace
