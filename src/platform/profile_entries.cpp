#include "platform/profile_entries.h"

#include <algorithm>

#include "base/utf8.h"
#include "platform/ansi_text.h"
#include "platform/system_code_page.h"

namespace platform {

namespace {

constexpr std::size_t kLongestValue = 2047;  // a 2048-byte buffer with its terminating NUL
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kBlanks = " \t\v\f";

std::string_view TrimStart(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view TrimEnd(std::string_view text) {
  const std::size_t end = text.find_last_not_of(kBlanks);
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text) {
  return TrimEnd(TrimStart(text));
}

// One pair of matching double quotes or apostrophes around the whole text is removed.
std::string_view Unquote(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

// What the caller's buffer receives: the text up to a NUL byte, at most 2047 bytes.
std::string BufferResult(std::string_view text) {
  return std::string(text.substr(0, std::min(text.find('\0'), kLongestValue)));
}

// A character outside the basic plane is outside every ANSI code page: it and every byte that
// begins no character become one "?".
std::u16string Utf16OfUtf8(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Character character = DecodeUtf8At(bytes, i);
    text += character.Valid && character.CodePoint <= 0xFFFF
                ? static_cast<char16_t>(character.CodePoint)
                : u'?';
    i += character.Length;
  }
  return text;
}

// A surrogate pair names a character outside every ANSI code page: one "?" for the pair.
std::u16string Utf16OfUtf16Le(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (unit >= 0xDC00 && unit <= 0xDFFF) continue;
    text += unit >= 0xD800 && unit <= 0xDBFF ? u'?' : unit;
  }
  return text;
}

// The key under which a section or key name is indexed: trimmed, with the ASCII letters of its
// single bytes lower-cased (the service does not fold other letters).
std::string NameKey(std::string_view name, const CodePage& codePage) {
  std::string key(Trim(name));
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (codePage.IsLeadByte(static_cast<unsigned char>(key[i]))) {
      ++i;
    } else if (key[i] >= 'A' && key[i] <= 'Z') {
      key[i] = static_cast<char>(key[i] - 'A' + 'a');
    }
  }
  return key;
}

}  // namespace

ProfileEntries::ProfileEntries(std::string_view fileBytes, const CodePage& codePage)
    : codePage_(codePage) {
  std::string converted;
  if (fileBytes.starts_with(kUtf8Mark)) {
    converted = AnsiOfUtf16(Utf16OfUtf8(fileBytes.substr(kUtf8Mark.size())), codePage.Number());
    fileBytes = converted;
  } else if (fileBytes.starts_with(kUtf16LeMark)) {
    converted =
        AnsiOfUtf16(Utf16OfUtf16Le(fileBytes.substr(kUtf16LeMark.size())), codePage.Number());
    fileBytes = converted;
  }
  sectionIndex_.emplace("", 0);  // the keys above the first section line
  sections_.emplace_back();
  places_.emplace_back();
  std::size_t start = 0;
  int number = 0;
  while (start < fileBytes.size()) {
    std::size_t end = fileBytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = fileBytes.size();
    AddLine(fileBytes.substr(start, end - start), number);
    // The CR of a CR LF ends no line of its own.
    if (end < fileBytes.size() && !fileBytes.substr(end).starts_with("\r\n")) ++number;
    start = end + 1;
  }
}

void ProfileEntries::AddLine(std::string_view wholeLine, int number) {
  std::string_view line = TrimStart(wholeLine);
  if (line.starts_with('[')) {
    // The name runs to the last "]" of the line; a line without one opens no section.
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) return;
    const auto [entry, isNew] =
        sectionIndex_.emplace(NameKey(line.substr(1, close - 1), codePage_), sections_.size());
    inDuplicateSection_ = !isNew;
    if (isNew) {
      sections_.emplace_back();
      places_.emplace_back();
      sectionNames_.emplace_back(Trim(line.substr(1, close - 1)));
    }
    return;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || inDuplicateSection_) return;
  const std::string_view value = Trim(line.substr(equals + 1));
  const std::string key = NameKey(line.substr(0, equals), codePage_);
  if (!sections_.back().emplace(key, value).second) return;
  const auto column =
      value.empty() ? wholeLine.size() : static_cast<std::size_t>(value.data() - wholeLine.data());
  places_.back().emplace(key, KeyPlace{number, column});
}

std::optional<ProfileEntries::KeyPlace> ProfileEntries::PlaceOf(std::string_view section,
                                                                std::string_view key) const {
  const auto foundSection = sectionIndex_.find(NameKey(section, codePage_));
  if (foundSection == sectionIndex_.end()) return std::nullopt;
  const auto& places = places_[foundSection->second];
  const auto found = places.find(NameKey(key, codePage_));
  if (found == places.end()) return std::nullopt;
  return found->second;
}

std::string ProfileEntries::ReadString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const {
  const auto foundSection = sectionIndex_.find(NameKey(section, codePage_));
  if (foundSection != sectionIndex_.end()) {
    const auto& keys = sections_[foundSection->second];
    const auto foundKey = keys.find(NameKey(key, codePage_));
    if (foundKey != keys.end()) return BufferResult(Unquote(foundKey->second));
  }
  return BufferResult(Unquote(TrimEnd(defaultValue)));
}

std::vector<std::string> ProfileEntries::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto foundSection = sectionIndex_.find(NameKey(section, codePage_));
  if (foundSection == sectionIndex_.end()) return names;
  for (const auto& entry : sections_[foundSection->second]) names.push_back(entry.first);
  return names;
}

bool ProfileEntries::HasSection(std::string_view section) const {
  return sectionIndex_.contains(NameKey(section, codePage_));
}

}  // namespace platform
