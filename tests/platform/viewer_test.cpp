#include "platform/viewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ViewerStart : public ::testing::Test {
 protected:
  // A viewer that writes its arguments, one per line, into "arguments".
  std::string RecordingViewer() const {
    const std::string viewer =
        folder_.Write("viewer", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >\"" +
                                    folder_.PathOf("part") + "\"\nmv \"" + folder_.PathOf("part") +
                                    "\" \"" + folder_.PathOf("arguments") + "\"\n");
    fs::permissions(viewer, fs::perms::owner_all);
    return viewer;
  }

  // The viewer is not waited for: the test waits, within a bound, for what it wrote.
  std::string RecordedArguments() const {
    for (int i = 0; i < 100 && !fs::exists(folder_.PathOf("arguments")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return folder_.Read("arguments");
  }

  testing_support::TempFolder folder_;
};

// The path reaches the viewer as one argument, whatever a shell would have made of it.
TEST_F(ViewerStart, PassesThePathAsOneArgumentWithoutAShell) {
  const std::string path = "/help folder/it's \"quoted\" $(touch x); `y` *.html";
  platform::StartViewer(RecordingViewer(), path);
  EXPECT_EQ(RecordedArguments(), "1\n" + path + "\n");
}

TEST_F(ViewerStart, AViewerThatCannotStartIsNoError) {
  EXPECT_NO_THROW(platform::StartViewer(folder_.PathOf("no such viewer"), "Help.html"));
  EXPECT_NO_THROW(platform::StartViewer("", "Help.html"));
}

}  // namespace
