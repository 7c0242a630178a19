#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system_code_page.h"
#include "platform/disk_interface.h"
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

// The file's text in UTF-16LE with its byte order mark.
std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Unicode files are read in the code page of the run, names and values alike, so that a command
// name in the host's own script matches the heading that names it.
TEST(ProfileEntries, UnicodeFilesInEachDoubleByteCodePage) {
  struct Row {
    const char* name;
    int codePage;
    std::string file;
    std::string section;
    std::string value;
  };
  const std::string utf8Mark = "\xEF\xBB\xBF";
  const std::vector<Row> rows = {
      {"Japanese, UTF-8", 932, utf8Mark + "[\u958B\u304F]\r\nk=\u65E5\u672C\u8A9E\r\n",
       "\x8A\x4A\x82\xAD", "\x93\xFA\x96\x7B\x8C\xEA"},
      {"Japanese, UTF-16", 932, Utf16LeFile(u"[\u958B\u304F]\r\nk=\u65E5\u672C\u8A9E\r\n"),
       "\x8A\x4A\x82\xAD", "\x93\xFA\x96\x7B\x8C\xEA"},
      {"half-width katakana", 932, utf8Mark + "[s]\r\nk=\uFF71\r\n", "s", "\xB1"},
      {"simplified Chinese, UTF-8", 936, utf8Mark + "[\u4E2D\u6587]\r\nk=\u4E2D\u6587\r\n",
       "\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},
      {"simplified Chinese, UTF-16", 936, Utf16LeFile(u"[s]\r\nk=\u4E2D\u6587\r\n"), "s",
       "\xD6\xD0\xCE\xC4"},
      {"Korean, UTF-8", 949, utf8Mark + "[s]\r\nk=\uD55C\uAD6D\uC5B4\r\n", "s",
       "\xC7\xD1\xB1\xB9\xBE\xEE"},
      {"Korean, UTF-16", 949, Utf16LeFile(u"[\uD55C]\r\nk=\uD55C\uAD6D\uC5B4\r\n"), "\xC7\xD1",
       "\xC7\xD1\xB1\xB9\xBE\xEE"},
      {"traditional Chinese, UTF-8", 950, utf8Mark + "[s]\r\nk=\u4E2D\u6587\r\n", "s",
       "\xA4\xA4\xA4\xE5"},
      {"traditional Chinese, UTF-16", 950, Utf16LeFile(u"[s]\r\nk=\u4E2D\u6587\r\n"), "s",
       "\xA4\xA4\xA4\xE5"},
      {"1252 letters", 1252, utf8Mark + "[s]\r\nk=\u00E9\u20AC\u0153\r\n", "s", "\xE9\x80\x9C"},
      // Where the code page lacks a character: the closest Latin letter, else "?".
      {"accent dropped", 932, utf8Mark + "[s]\r\nk=\u00E9t\u00C9\r\n", "s", "etE"},
      {"Korean in 932", 932, Utf16LeFile(u"[s]\r\nk=\uD55Ca\r\n"), "s", "?a"},
      {"beyond the basic plane", 936, utf8Mark + "[s]\r\nk=\U0001F600\u4E2D\r\n", "s", "?\xD6\xD0"},
      {"a surrogate pair", 949, Utf16LeFile(u"[s]\r\nk=\U0001F600\uD55C\r\n"), "s", "?\xC7\xD1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const platform::ProfileEntries entries(row.file, platform::CodePageOf(row.codePage));
    EXPECT_EQ(entries.ReadString(row.section, "k", "DEF"), row.value);
  }
}

// Where the entry that answers stands, as an editor counts lines: CR LF, LF and a lone CR each
// end one; the first key of a name and the first section of a name win.
TEST(ProfileEntries, PlacesOfTheAnsweringEntries) {
  const platform::ProfileEntries entries(
      "[Keys]\r\nCount=2\r\n  Act1.Name =  FileSave\rAct1.Name=Late\n[other]\nk=v\n"
      "[KEYS]\nAct2.Name=Lost\nEmpty=\n",
      platform::CodePageOf(1252));
  using Place = std::pair<int, std::size_t>;
  const auto placeOf = [&](const char* section, const char* key) -> std::optional<Place> {
    const auto place = entries.PlaceOf(section, key);
    if (!place) return std::nullopt;
    return Place{place->Line, place->ValueColumn};
  };
  EXPECT_EQ(placeOf("keys", "act1.name"), Place(2, 15));
  EXPECT_EQ(placeOf("Keys", "Count"), Place(1, 6));
  EXPECT_EQ(placeOf("other", "K"), Place(5, 2));
  EXPECT_EQ(placeOf("Keys", "Act2.Name"), std::nullopt);
  EXPECT_EQ(placeOf("missing", "k"), std::nullopt);
}

class ProfileFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) const { return folder_.Write("host.ini", bytes); }

  testing_support::TempFolder folder_;
};

// What the program reads of a file that is missing, or a folder: no bytes, so the defaults.
TEST_F(ProfileFile, MissingFileOrFolderGivesTheDefault) {
  platform::DiskInterface disk;
  const auto entriesOf = [&](const std::string& path) {
    return platform::ProfileEntries(disk.ReadFile(path).Bytes, platform::CodePageOf(1252));
  };
  const std::string path = folder_.PathOf("missing.ini");
  EXPECT_EQ(entriesOf(path).ReadString("s", "k", "DEF"), "DEF");
  EXPECT_EQ(entriesOf(path).ReadString("s", "k", "  \"q\"  "), "  \"q\"");
  EXPECT_EQ(entriesOf(folder_.Path().string()).ReadString("s", "k", "DEF"), "DEF");
}

}  // namespace
