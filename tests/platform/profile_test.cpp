#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/profile_entries.h"
#include "support/json.h"
#include "support/temp_folder.h"

namespace {

// The cases' file bytes: from the hex dump, or built as the case's note describes.
std::string FileOfCase(const json::Value& record) {
  if (const json::Value* hex = record.Find("file_hex")) return json::BytesFromHex(hex->text);
  if (record["name"].text == "long_value_3000") {
    return "[s]\r\nk=" + std::string(3000, 'x') + "END\r\n";
  }
  return {};
}

// Cases that need the file system rather than the reading rules: checked with files below.
bool NeedsFileSystem(const std::string& name) {
  return name == "missing_file" || name == "no_path_in_filename";
}

std::string Text(const json::Value& value) {
  return value.IsNull() ? std::string() : value.text;
}

TEST(ProfileEntries, AnswersAsTheRecordedServiceInEveryLocale) {
  const json::Value records = json::ParseFile(json::GroundtruthPath("ini.json"));
  for (const char* localeName : {"default_locale", "japanese_locale"}) {
    const json::Value& locale = records[localeName];
    const int codePage = locale["acp"].Int();
    for (const json::Value& record : locale["cases"].items) {
      const std::string name = record["name"].text;
      if (NeedsFileSystem(name)) continue;
      SCOPED_TRACE(std::string(localeName) + " " + name);
      const platform::ProfileEntries entries(FileOfCase(record), platform::CodePageOf(codePage));
      const std::string value =
          entries.ReadString(Text(record["section"]), Text(record["key"]), Text(record["default"]));
      EXPECT_EQ(value.size(), static_cast<std::size_t>(record["return"].Int()));
      if (const json::Value* result = record.Find("result")) {
        EXPECT_EQ(value, result->text);
      } else {
        EXPECT_EQ(value, std::string(2047, 'x'));
      }
    }
    // The string read of every recorded integer value.
    for (const json::Value& record : locale["get_private_profile_int"].items) {
      const std::string file = "[s]\r\nk=" + record["value_in_file"].text + "\r\n";
      SCOPED_TRACE(std::string(localeName) + " value " + file);
      EXPECT_EQ(
          platform::ProfileEntries(file, platform::CodePageOf(codePage)).ReadString("s", "k", ""),
          record["string_result"].text);
    }
  }
}

class ProfileFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) const { return folder_.Write("host.ini", bytes); }

  testing_support::TempFolder folder_;
};

TEST_F(ProfileFile, MissingFileOrFolderGivesTheDefault) {
  const std::string path = folder_.PathOf("missing.ini");
  EXPECT_EQ(platform::ReadProfileString(path, "s", "k", "DEF"), "DEF");
  EXPECT_EQ(platform::ReadProfileString(path, "s", "k", "  \"q\"  "), "  \"q\"");
  EXPECT_EQ(platform::ReadProfileString(folder_.Path().string(), "s", "k", "DEF"), "DEF");
}

}  // namespace
