// The settings file seen from outside: a bare "leafwright" in the help's folder converts the help
// as the command line that names its settings does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/output_record.h"
#include "shell/run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunLeafwright;

const fs::path kExamples = fs::path(LEAFWRIGHT_SOURCE_DIR) / "examples";

std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != "leafwright.ini" &&
        entry.path().filename() != platform::kOutputRecordName) {
      files[fs::relative(entry.path(), folder).generic_string()] =
          testing_support::ReadFile(entry.path());
    }
  }
  return files;
}

TEST(HelpSettings, ABareRunConvertsTheHelpOfItsSettings) {
  // No desktop: the run prints the entry page's path instead of opening it.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  testing_support::TempFolder bare;
  testing_support::TempFolder given;
  fs::copy(kExamples, bare.Path(), fs::copy_options::recursive);
  fs::copy(kExamples, given.Path(), fs::copy_options::recursive);
  bare.Write("leafwright.ini",
             "[leafwright]\r\ncodepage = 932\r\nsource = help-ja/help.txt\r\n"
             "source = help/help.txt\r\nwarnings = -Wno-navigation\r\n");

  const auto bareRun = RunLeafwright({}, bare.Path());
  const auto givenRun = RunLeafwright(
      {"--headless", "--codepage", "932", "-Wno-navigation", "help-ja/help.txt", "help/help.txt"},
      given.Path());
  EXPECT_EQ(bareRun.status, 0) << bareRun.err;
  EXPECT_EQ(bareRun.err, givenRun.err);
  EXPECT_EQ(bareRun.out, bare.Folder() + "help/Help.html\n");
  EXPECT_EQ(Files(bare.Path()), Files(given.Path()));

  // Options given win over the settings: the Japanese help read as Western text gives other
  // pages; a settings file that is no settings file is a usage error.
  const auto western = RunLeafwright({"--codepage", "1252", "--quiet"}, bare.Path());
  EXPECT_EQ(western.status, 0) << western.err;
  EXPECT_NE(Files(bare.Path()), Files(given.Path()));
  bare.Write("leafwright.ini", "[leafwright]\nsources = help/help.txt\n");
  const auto wrong = RunLeafwright({}, bare.Path());
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.err.starts_with("leafwright: " + bare.Folder() +
                                    "leafwright.ini:2: unknown setting 'sources'"))
      << wrong.err;
}

// A host's own call names its sources: the settings file is not read.
TEST(HelpSettings, ACommandLineWithSourcesIgnoresTheSettings) {
  testing_support::TempFolder folder;
  fs::copy(kExamples, folder.Path(), fs::copy_options::recursive);
  folder.Write("leafwright.ini", "[leafwright]\ncodepage = 999\n");
  const auto run = RunLeafwright({"--headless", "--quiet", "help/help.txt"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
