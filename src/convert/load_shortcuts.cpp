#include <cstdint>

#include "convert/leafwright.h"
#include "platform/profile.h"
#include "text/byte_string.h"
#include "text/error.h"

namespace {

// The host's INI reader reads integers as text: a hexadecimal "0x" prefix becomes "$", and a text
// that does not read as an integer gives the default.
int ReadProfileInteger(const platform::ProfileReader& reader, const std::string& section,
                       const std::string& key, int defaultValue) {
  std::string text = reader.ReadString(section, key, "");
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.replace(0, 2, "$");
  }
  try {
    return StrToInt(text);
  } catch (const LeafwrightError&) {
    return defaultValue;
  }
}

}  // namespace

void TLeafwright::LoadShortcuts(const std::string& path, const std::string& section) {
  const platform::ProfileReader reader(path);
  const int count = ReadProfileInteger(reader, section, "Count", 0);
  for (std::int64_t n = 1; n <= count; ++n) {
    const std::string action = "Act" + std::to_string(n);
    Shortcuts.Add(reader.ReadString(section, action + ".Name", "-") + "=" +
                  reader.ReadString(section, action + ".Shortcut", "___000"));
  }
}
