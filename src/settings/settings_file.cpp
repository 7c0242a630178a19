/*
 * Reads the settings file line by line into a HelpSettings and turns part of that into
 * command-line options. The reader trims each line and hands it on with its number, which an error
 * carries as its place. Whether a line counts depends on the section header last seen, so lines
 * must be taken in file order. The code page and the warning words are stored unchecked here.
 */
#include "settings/settings_file.h"

#include "base/error.h"
#include "text/byte_string.h"

namespace {

constexpr std::string_view kBlanks = " \t\r";

// The keys are read before the code page that the file names is known; they are ASCII, which
// every code page compares alike.
bool SameKey(std::string_view a, std::string_view b) {
  static const CodePage kKeys;
  return SameText(a, b, kKeys);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
    // The last word may have no blank after it: npos is then cut to the text's size, so the next
    // search starts at the end and stops the loop.
    const std::size_t end = std::min(text.size(), text.find_first_of(kBlanks, at));
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsComment(std::string_view line) {
  return line.empty() || line.front() == ';' || line.front() == '#';
}

// A value ends at a comment that a blank sets off: "932 ; Japanese".
std::string_view WithoutComment(std::string_view value) {
  // Starts at 1 to have a byte before: "a#b" stays whole, "a #b" becomes "a".
  for (std::size_t at = 1; at < value.size(); ++at) {
    if ((value[at] == ';' || value[at] == '#') && (value[at - 1] == ' ' || value[at - 1] == '\t'))
      return Trimmed(value.substr(0, at));
  }
  return value;
}

class SettingsReader {
 public:
  SettingsReader(std::string path, HelpSettings& settings)
      : path_(std::move(path)), settings_(settings) {}

  void Read(std::string_view text) {
    // With the UTF-8 byte order mark left in, a "[leafwright]" on the first line would not begin
    // with '[' and its settings would be passed over.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      ++number;
      Take(Trimmed(text.substr(0, end)), number);
      // npos + 1 would be 0 and remove nothing, so a last line without a newline takes the whole
      // rest instead.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
  }

 private:
  void Take(std::string_view line, int number) {
    if (IsComment(line)) return;
    if (line.front() == '[') {
      if (line.back() != ']') Fail(number, "a section name ends with ']'");
      // A lone "[" has failed above, so the size is at least 2 here.
      inSection_ = SameKey(Trimmed(line.substr(1, line.size() - 2)), "leafwright");
      return;
    }
    if (!inSection_) return;
    // The first '=' splits, so "warnings = -Werror=reference" keeps the second one in its value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) Fail(number, "a setting is written KEY = VALUE");
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = WithoutComment(Trimmed(line.substr(equals + 1)));
    if (SameKey(key, "codepage")) {
      // A repeated codepage replaces the earlier one; sources and warnings add up.
      settings_.CodePage = value;
    } else if (SameKey(key, "source")) {
      if (!value.empty()) settings_.Sources.emplace_back(value);
    } else if (SameKey(key, "warnings")) {
      for (std::string& option : Words(value))
        settings_.WarningOptions.push_back(std::move(option));
    } else {
      Fail(number,
           "unknown setting '" + std::string(key) + "' (known: codepage, source, warnings)");
    }
  }

  [[noreturn]] void Fail(int number, const std::string& message) const {
    throw LeafwrightError({path_, number}, message);
  }

  std::string path_;
  HelpSettings& settings_;
  bool inSection_ = false;
};

}  // namespace

HelpSettings ReadHelpSettings(platform::FileInterface& files, const std::string& programFolder) {
  HelpSettings settings;
  const std::string path = programFolder + kSettingsFileName;
  if (!files.FileExists(path)) return settings;
  const platform::FileContent content = files.ReadFile(path);
  if (!content.WasRead()) throw LeafwrightError({path}, "cannot read the settings file");
  SettingsReader(path, settings).Read(content.Bytes);
  return settings;
}

std::vector<std::string> SettingsOptions(const HelpSettings& settings) {
  std::vector<std::string> options;
  if (!settings.CodePage.empty()) options.insert(options.end(), {"--codepage", settings.CodePage});
  options.insert(options.end(), settings.WarningOptions.begin(), settings.WarningOptions.end());
  return options;
}
