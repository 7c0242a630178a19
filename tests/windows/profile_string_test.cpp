/*
 * Replays recorded ini lookups through two readers and holds both to the same recorded answer.
 * Each case's bytes go into one temporary file for GetPrivateProfileStringA, while ProfileEntries
 * is given the same bytes directly, so a failure shows which reader departs from the record.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system_code_page.h"
#include "platform/profile_entries.h"
#include "support/json.h"
#include "windows/system_locale.h"

namespace {

// GetPrivateProfileStringA with a 2048-byte buffer, as the host reads its files.
std::string SystemProfileString(const std::string& path, const std::string& section,
                                const std::string& key, const std::string& defaultValue) {
  char value[2048];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                value, sizeof value, path.c_str());
  // The returned length leaves out the final NUL, so at most 2047 characters come back.
  return std::string(value, length);
}

// The system's own reader answers every recorded case, and the converter's reader of the file's
// bytes answers as it does.
TEST(ProfileString, AnswersAsRecordedThroughTheSystemReader) {
  const json::Value records = json::ParseFile(json::GroundtruthPath("ini.json"));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "leafwright-profile-test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "case.ini").string();
  int compared = 0;
  for (const json::Value& record : RecordsOfSystemLocale(records)["cases"].items) {
    const json::Value* hex = record.Find("file_hex");
    // A null section or key asks the system for a list of names, which the string parameters here
    // cannot express.
    if (hex == nullptr || record["section"].IsNull() || record["key"].IsNull()) continue;
    SCOPED_TRACE(record["name"].text);
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the system opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << json::BytesFromHex(hex->text);
    const std::string section = record["section"].text;
    const std::string key = record["key"].text;
    const std::string defaultValue = record["default"].IsNull() ? "" : record["default"].text;
    EXPECT_EQ(SystemProfileString(path, section, key, defaultValue), record["result"].text);
    const platform::ProfileEntries entries(json::BytesFromHex(hex->text),
                                           platform::CodePageOf(platform::SystemAnsiCodePage()));
    EXPECT_EQ(entries.ReadString(section, key, defaultValue), record["result"].text);
    ++compared;
  }
  // Without this, a run that skipped every record would pass.
  EXPECT_GT(compared, 50);
  std::filesystem::remove_all(folder);
}

}  // namespace
