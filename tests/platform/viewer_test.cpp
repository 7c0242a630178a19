#include "platform/viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class ViewerStart : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("viewer_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A viewer that writes its arguments, one per line, into "arguments".
  std::string RecordingViewer() {
    const fs::path viewer = folder_ / "viewer";
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >\""
                          << (folder_ / "part").string() << "\"\nmv \""
                          << (folder_ / "part").string() << "\" \""
                          << (folder_ / "arguments").string() << "\"\n";
    fs::permissions(viewer, fs::perms::owner_all);
    return viewer.string();
  }

  // The viewer is not waited for: the test waits, within a bound, for what it wrote.
  std::string RecordedArguments() {
    const fs::path recorded = folder_ / "arguments";
    for (int i = 0; i < 100 && !fs::exists(recorded); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(recorded);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

// The path reaches the viewer as one argument, whatever a shell would have made of it.
TEST_F(ViewerStart, PassesThePathAsOneArgumentWithoutAShell) {
  const std::string path = "/help folder/it's \"quoted\" $(touch x); `y` *.html";
  platform::StartViewer(RecordingViewer(), path);
  EXPECT_EQ(RecordedArguments(), "1\n" + path + "\n");
}

TEST_F(ViewerStart, AViewerThatCannotStartIsNoError) {
  EXPECT_NO_THROW(platform::StartViewer((folder_ / "no such viewer").string(), "Help.html"));
  EXPECT_NO_THROW(platform::StartViewer("", "Help.html"));
}

}  // namespace
