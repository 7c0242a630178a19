#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/folder_watch.h"

namespace {

using Files = std::vector<std::string>;

platform::WatchEvents WaitAtMostSeconds(platform::FolderWatch& watch, int seconds) {
  return watch.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A watched file that is a symbolic link: saving its target, in place or by renaming over it,
// changes the link's file; a chain of links too. Wine makes no links of its own (its
// CreateSymbolicLink makes nothing), so the runner makes them on the Unix side of a drive and
// names the folder in LEAFWRIGHT_LINKED_FOLDER: "elsewhere\host.ini" is the target,
// "between.ini" a link to it and "program\host.ini" a link to that one.
TEST(WindowsFolderWatch, FollowsSymbolicLinksToTheirTargets) {
  const char* given = std::getenv("LEAFWRIGHT_LINKED_FOLDER");
  if (given == nullptr) GTEST_SKIP() << "no folder with links given";
  const std::string folder = std::string(given) + "\\";
  const std::string target = folder + "elsewhere\\host.ini";
  const std::string linked = folder + "program\\host.ini";
  platform::FolderWatch watch;
  EXPECT_EQ(watch.Watch({linked}), Files{});

  Write(target, "[Keys]\r\nCount=1\r\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{linked});
  while (!WaitAtMostSeconds(watch, 0).ChangedFiles.empty()) {
  }
  Write(target + ".new", "[Keys]\r\nCount=2\r\n");
  ASSERT_TRUE(MoveFileExA((target + ".new").c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{linked});
  while (!WaitAtMostSeconds(watch, 0).ChangedFiles.empty()) {
  }
  // A file of the link's folder that is no link is watched as itself only.
  const std::string plain = folder + "program\\plain.txt";
  Write(plain, "plain\r\n");
  EXPECT_EQ(watch.Watch({linked, plain}), Files{});
  Write(plain, "changed\r\n");
  EXPECT_EQ(WaitAtMostSeconds(watch, 5).ChangedFiles, Files{plain});
}

}  // namespace
