// The folder watch on the real file system: which saves it reports, and as which files.

#include "platform/folder_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using Files = std::vector<std::string>;

// Bounds every wait: a change is seen at once, so the test never waits this long unless it fails.
platform::WatchEvents WaitAtMostSeconds(platform::FolderWatch& watch, int seconds) {
  return watch.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
}

TEST(FolderWatch, SeesEverySaveStyleAsAChangeOfTheName) {
  TempFolder folder;
  const std::string help = folder.Write("help.txt", "one\n");
  platform::FolderWatch watch;
  EXPECT_EQ(watch.Watch({help}), Files{});

  const std::vector<std::pair<std::string, std::function<void()>>> saves = {
      {"in place", [&] { folder.Write("help.txt", "two\n"); }},
      {"renamed over",
       [&] {
         folder.Write("help.txt.swp", "three\n");
         std::filesystem::rename(folder.PathOf("help.txt.swp"), help);
       }},
      {"deleted", [&] { std::filesystem::remove(help); }},
      {"created", [&] { folder.Write("help.txt", "four\n"); }},
  };
  for (const auto& [style, save] : saves) {
    SCOPED_TRACE(style);
    save();
    const platform::WatchEvents events = WaitAtMostSeconds(watch, 5);
    EXPECT_FALSE(events.EndRequested);
    EXPECT_EQ(events.ChangedFiles, Files{help});
    // What is left of the same save (the close after the write, say) must not linger either.
    while (!WaitAtMostSeconds(watch, 0).ChangedFiles.empty()) {
    }
  }
}

// The host's INI file kept elsewhere and linked into the program folder: saving it where it lies,
// in place or by renaming over it, changes the link's file; a chain of links too.
TEST(FolderWatch, FollowsSymbolicLinksToTheirTargets) {
  TempFolder folder;
  const std::string target = folder.Write("elsewhere/host.ini", "[Keys]\n");
  std::filesystem::create_directory(folder.PathOf("program"));
  std::filesystem::create_symlink("elsewhere/host.ini", folder.PathOf("between.ini"));
  std::filesystem::create_symlink(folder.PathOf("between.ini"), folder.PathOf("program/host.ini"));
  const std::string linked = folder.PathOf("program/host.ini");
  platform::FolderWatch watch;
  EXPECT_EQ(watch.Watch({linked}), Files{});

  folder.Write("elsewhere/host.ini", "[Keys]\nCount=1\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{linked});
  while (!WaitAtMostSeconds(watch, 0).ChangedFiles.empty()) {
  }
  folder.Write("elsewhere/host.ini.new", "[Keys]\nCount=2\n");
  std::filesystem::rename(folder.PathOf("elsewhere/host.ini.new"), target);
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{linked});
}

TEST(FolderWatch, PassesOverOtherFilesAndReportsEverySpelling) {
  TempFolder folder;
  const std::string plain = folder.Write("sub/a.txt", "a\n");
  const std::string dotted = folder.PathOf("sub/./a.txt");
  platform::FolderWatch watch;
  EXPECT_EQ(watch.Watch({plain, dotted}), Files{});

  folder.Write("sub/other.txt", "other\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 0).ChangedFiles, Files{});

  folder.Write("sub/a.txt", "changed\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, (Files{dotted, plain}));
}

// A source in a folder that is still to be made: the folder's creation is the file's change, and
// once watched again from there the file's own saves are seen.
TEST(FolderWatch, FileInAFolderNotYetMade) {
  TempFolder folder;
  const std::string file = folder.PathOf("later/deeper/a.txt");
  platform::FolderWatch watch;
  EXPECT_EQ(watch.Watch({file}), Files{});
  folder.Write("unrelated.txt", "x\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 0).ChangedFiles, Files{});

  std::filesystem::create_directories(folder.PathOf("later/deeper"));
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{file});
  EXPECT_EQ(watch.Watch({file}), Files{});
  while (!WaitAtMostSeconds(watch, 0).ChangedFiles.empty()) {
  }
  folder.Write("later/deeper/a.txt", "a\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{file});
}

TEST(FolderWatch, ForgetsFilesNoLongerWatched) {
  TempFolder folder;
  const std::string first = folder.Write("one/a.txt", "a\n");
  const std::string second = folder.Write("two/b.txt", "b\n");
  platform::FolderWatch watch;
  watch.Watch({first});
  watch.Watch({second});
  folder.Write("one/a.txt", "changed\n");
  folder.Write("two/b.txt", "changed\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{second});
}

}  // namespace
