/*
 * Checks how the settings file beside a help is read into HelpSettings, and how SettingsOptions
 * turns those into command line options. The files live in memory, so no test touches the disk. A
 * missing file gives empty settings, while a malformed line throws an error that carries its
 * place.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/memory_file_interface.h"

namespace {

using Texts = std::vector<std::string>;

// The file must lie directly in the folder that is passed on, or the text would be taken for a
// missing file.
HelpSettings Read(const std::string& text) {
  platform::MemoryFileInterface files;
  files.Put("/help/leafwright.ini", text);
  return ReadHelpSettings(files, "/help/");
}

TEST(SettingsFile, ReadsTheKeysOfItsSection) {
  // Section and key names match in any case. Other sections are skipped, so their "source" and
  // even the unknown "anything" do no harm.
  const HelpSettings settings = Read(
      "\xEF\xBB\xBF; the help of Quoravel\r\n"
      "[host]\r\n"
      "source = not/this.txt\r\n"
      "[ LeafWright ]\r\n"
      "  CodePage = 932 ; Japanese\r\n"
      "source=help/help.txt\r\n"
      "# the association's target\r\n"
      "SOURCE = other/my help.txt\r\n"
      "source =\r\n"
      "warnings = -Wno-link\t-Werror=reference  \r\n"
      "warnings = -Wimage\r\n"
      "[other]\r\n"
      "anything = goes\r\n");
  EXPECT_EQ(settings.CodePage, "932");
  // Repeated keys add up, and the empty "source =" adds nothing. A source keeps its inner space,
  // whereas the warnings are split at spaces and tabs.
  EXPECT_EQ(settings.Sources, (Texts{"help/help.txt", "other/my help.txt"}));
  EXPECT_EQ(settings.WarningOptions, (Texts{"-Wno-link", "-Werror=reference", "-Wimage"}));
  // The sources are not among the options; they stay in Sources.
  EXPECT_EQ(SettingsOptions(settings),
            (Texts{"--codepage", "932", "-Wno-link", "-Werror=reference", "-Wimage"}));
}

TEST(SettingsFile, NoFileNoSettings) {
  platform::MemoryFileInterface files;
  const HelpSettings settings = ReadHelpSettings(files, "/help/");
  EXPECT_EQ(settings.CodePage, "");
  EXPECT_TRUE(settings.Sources.empty());
  EXPECT_TRUE(SettingsOptions(settings).empty());
}

TEST(SettingsFile, LinesThatAreNoSettingAreErrorsAtTheirLine) {
  struct Row {
    std::string text;
    std::string location;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"[leafwright]\nsource help.txt\n", "/help/leafwright.ini:2",
       "a setting is written KEY = VALUE"},
      {"\n[leafwright\n", "/help/leafwright.ini:2", "a section name ends with ']'"},
      {"[leafwright]\ncodepages = 932\n", "/help/leafwright.ini:2",
       "unknown setting 'codepages' (known: codepage, source, warnings)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    try {
      Read(row.text);
      ADD_FAILURE() << "no error";
    } catch (const LeafwrightError& error) {
      EXPECT_EQ(error.Location(), row.location);
      EXPECT_EQ(std::string(error.what()), row.message);
    }
  }
}

}  // namespace
