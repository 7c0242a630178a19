#include "text/string_list.h"

#include <optional>

#include "base/error.h"
#include "platform/compare.h"
#include "text/byte_string.h"
#include "text/code_page.h"

namespace {

[[noreturn]] void OutOfBounds(int index) {
  throw LeafwrightError("List index out of bounds (" + std::to_string(index) + ")");
}

// The name of a "name=value" line: the text before its first "=" that is a single byte.
std::optional<std::string_view> NameOf(std::string_view line) {
  for (ByteTypeCursor cursor(line); !cursor.AtEnd(); cursor.Advance()) {
    if (cursor.IsSingle() && line[cursor.Index()] == '=') return line.substr(0, cursor.Index());
  }
  return std::nullopt;
}

std::string KeyOf(std::string_view name) {
  return platform::IgnoreCaseKey(name, ActiveCodePage());
}

}  // namespace

const std::string& TStringList::Get(int index) const {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  return lines_[index];
}

void TStringList::Put(int index, std::string line) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  lines_[index] = std::move(line);
  indexValid_ = false;
}

int TStringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  if (indexValid_) IndexLine(lines_.size() - 1);
  return Count() - 1;
}

void TStringList::Insert(int index, std::string line) {
  if (index < 0 || index > Count()) OutOfBounds(index);
  lines_.insert(lines_.begin() + index, std::move(line));
  indexValid_ = false;
}

void TStringList::Clear() {
  lines_.clear();
  index_.clear();
  indexValid_ = false;
}

std::string TStringList::Values(std::string_view name) const {
  if (!indexValid_) RebuildIndex();
  const auto found = index_.find(KeyOf(name));
  if (found == index_.end()) return {};
  const auto valueIfNamed = [&](std::size_t line) -> std::optional<std::string> {
    const std::string_view text = lines_[line];
    const std::string_view lineName = *NameOf(text);
    if (!SameText(lineName, name)) return std::nullopt;
    return std::string(text.substr(lineName.size() + 1));
  };
  if (auto value = valueIfNamed(found->second.firstLine)) return *value;
  for (std::size_t line : found->second.otherNames) {
    if (auto value = valueIfNamed(line)) return *value;
  }
  return {};
}

void TStringList::SetText(std::string_view bytes) {
  Clear();
  bytes = bytes.substr(0, bytes.find('\0'));
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      Add(std::string(bytes.substr(start)));
      break;
    }
    Add(std::string(bytes.substr(start, end - start)));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
}

std::string TStringList::Text() const {
  std::size_t size = 0;
  for (const std::string& line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Each name keeps its first line only.
void TStringList::IndexLine(std::size_t index) const {
  const std::optional<std::string_view> name = NameOf(lines_[index]);
  if (!name) return;
  const auto [entry, added] = index_.try_emplace(KeyOf(*name), IndexEntry{index, {}});
  if (added) return;
  const auto sameName = [&](std::size_t line) { return SameText(*NameOf(lines_[line]), *name); };
  if (sameName(entry->second.firstLine)) return;
  for (std::size_t line : entry->second.otherNames) {
    if (sameName(line)) return;
  }
  entry->second.otherNames.push_back(index);
}

void TStringList::RebuildIndex() const {
  index_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) IndexLine(i);
  indexValid_ = true;
}
