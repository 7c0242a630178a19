#include "convert/host_files.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "base/error.h"
#include "convert/list_files.h"
#include "platform/io_error.h"
#include "platform/profile_entries.h"
#include "text/byte_string.h"
#include "text/double_byte.h"
#include "text/str_function.h"

namespace {

// The host's INI reader reads integers as text: a hexadecimal "0x" prefix becomes "$", and a text
// that does not read as an integer gives the default.
int ReadProfileInteger(const platform::ProfileEntries& entries, const std::string& section,
                       const std::string& key, int defaultValue) {
  std::string text = entries.ReadString(section, key, "");
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.replace(0, 2, "$");
  }
  try {
    return StrToInt(text);
  } catch (const LeafwrightError&) {
    return defaultValue;
  }
}

// The numbers N from 1 to `count` for which the section holds "ActN.Name" or "ActN.Shortcut",
// in ascending order. N is written as the reader asks for it: decimal, without leading zeros.
std::vector<int> HeldActionNumbers(const platform::ProfileEntries& entries,
                                   const std::string& section, int count) {
  std::set<int> numbers;
  for (const std::string& key : entries.KeyNames(section)) {
    const std::size_t dot = key.find('.');
    if (!key.starts_with("act") || dot == std::string::npos) continue;
    const std::string_view suffix = std::string_view(key).substr(dot);
    if (suffix != ".name" && suffix != ".shortcut") continue;
    const std::string digits = key.substr(3, dot - 3);
    if (digits.empty() || digits.size() > 10 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const std::int64_t n = std::stoll(digits);
    if (n <= count) numbers.insert(static_cast<int>(n));
  }
  return {numbers.begin(), numbers.end()};
}

// The lines of a host text file, as the host's line reader takes them.
template <typename OnLine>
void ForEachHostLine(std::string_view bytes, OnLine onLine) {
  constexpr char kEndOfFileMark = 26;
  std::size_t position = 0;
  while (position < bytes.size() && bytes[position] != kEndOfFileMark) {
    std::size_t stop = bytes.find_first_of(std::string_view("\r\x1A", 2), position);
    if (stop == std::string_view::npos) stop = bytes.size();
    const std::string_view line = bytes.substr(position, stop - position);
    position = stop;
    if (position < bytes.size() && bytes[position] == '\r') {
      ++position;
      if (position < bytes.size() && bytes[position] == '\n') ++position;
    }
    onLine(line);
  }
}

// The caption as the host shows it, stored with "_" for blanks, without "&" and without the
// double quotes around it.
std::string CaptionOf(std::string field, const CodePage& codePage) {
  ReplaceChar(field, ' ', '_', codePage);
  RemoveChar(field, '&');
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
  return field;
}

}  // namespace

TStringList ReadShortcuts(std::string_view iniBytes, const std::string& section,
                          const CodePage& codePage) {
  return ReadShortcuts(platform::ProfileEntries(iniBytes, codePage), section, codePage);
}

TStringList ReadShortcuts(const platform::ProfileEntries& entries, const std::string& section,
                          const CodePage& codePage) {
  const int count = ReadProfileInteger(entries, section, "Count", 0);
  TStringList shortcuts(codePage);
  // A number the section holds no key for gives the default entry. The lookup takes the first
  // entry of a name, so one default stands for any number of them: a count of two billion costs
  // no more than the actions the section holds.
  bool defaultAdded = false;
  auto addDefault = [&] {
    if (!defaultAdded) shortcuts.Add("-=___000");
    defaultAdded = true;
  };
  int expected = 1;
  for (const int n : HeldActionNumbers(entries, section, count)) {
    if (n != expected) addDefault();
    const std::string action = "Act" + std::to_string(n);
    shortcuts.Add(entries.ReadString(section, action + ".Name", "-") + "=" +
                  entries.ReadString(section, action + ".Shortcut", "___000"));
    expected = n + 1;
  }
  if (expected <= count) addDefault();
  return shortcuts;
}

TStringList ReadCaptions(std::string_view bytes, const CodePage& codePage,
                         std::vector<std::string>* writtenNames) {
  TStringList captions(codePage);
  // Skipping is a flag, not a depth: the first "}" after a skipped block's opening ends it.
  bool inForm = false;
  bool skipping = false;
  std::array<std::string_view, 11> fields;
  ForEachHostLine(bytes, [&](std::string_view line) {
    const int count = SplitFieldsUnquoted(line, ' ', fields.data(), 10, false, codePage);
    // A line without fields matches no rule; no field of an earlier line stands in for its own.
    if (count == 0) return;
    if (skipping) {
      if (fields[0] == "}") skipping = false;
    } else if (inForm && count >= 3) {
      captions.Add(AsciiLowerCase(fields[1]) + "=" + CaptionOf(std::string(fields[2]), codePage));
      if (writtenNames != nullptr) writtenNames->emplace_back(fields[1]);
    } else if (inForm && fields[0] == "}") {
      inForm = false;
    } else if (count >= 2 && fields[1] == "{") {
      if (AsciiLowerCase(fields[0]) == "form") {
        inForm = true;
      } else {
        skipping = true;
      }
    }
  });
  return captions;
}

TStringList LoadCaptions(platform::FileInterface& files, const std::string& path,
                         const CodePage& codePage, std::vector<std::string>* writtenNames) {
  const platform::FileContent content = files.ReadFile(path);
  if (!content.WasRead()) throw LeafwrightError(platform::IoErrorMessage(content.ErrorCode));
  return ReadCaptions(content.Bytes, codePage, writtenNames);
}

TStringList LoadAssociations(platform::FileInterface& files, const std::string& path,
                             const std::string& prefix, const CodePage& codePage) {
  const TStringList loaded = LoadStringList(files, path);
  TStringList associations(codePage);
  for (const std::string& line : loaded.Lines()) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      associations.Add(prefix + line);
    } else {
      associations.Add(line.substr(0, equals + 1) + prefix + line.substr(equals + 1));
    }
  }
  return associations;
}
