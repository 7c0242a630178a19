/*
 * Keeps a list of lines and finds "name=value" lines by name through a hash index with open
 * addressing. The index is built by the first lookup that needs it; after that Add extends it,
 * while Put, Insert and Clear mark it invalid. Its slots hold a hash and a line number, not the
 * name, so a match is confirmed against the line itself.
 */
#include "text/string_list.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "platform/compare.h"
#include "text/byte_string.h"
#include "text/double_byte.h"
#include "text/text_lines.h"

namespace {

[[noreturn]] void OutOfBounds(int index) {
  throw LeafwrightError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

const CodePage TStringList::kSingleByteCodePage;

// Passes over an '=' that is not a single byte in the code page. A line that starts with '=' has
// an empty name, which differs from having none.
std::optional<std::string_view> NameOfLine(std::string_view line, const CodePage& codePage) {
  for (std::size_t equals = line.find('='); equals != std::string_view::npos;
       equals = line.find('=', equals + 1)) {
    if (ByteTypeAt(line, equals, codePage) == ByteType::Single) return line.substr(0, equals);
  }
  return std::nullopt;
}

const std::string& TStringList::Get(int index) const {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  return lines_[index];
}

void TStringList::Put(int index, std::string line) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  lines_[index] = std::move(line);
  // The new line may bring, drop or change a name, and an equal name further down may now be the
  // first.
  indexValid_ = false;
}

int TStringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  // An appended line moves no other and cannot come before a name's first line, so a valid index
  // only needs this one entry.
  if (indexValid_) IndexLine(lines_.size() - 1);
  return Count() - 1;
}

void TStringList::Insert(int index, std::string line) {
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > Count()) OutOfBounds(index);
  lines_.insert(lines_.begin() + index, std::move(line));
  // Later lines have moved, so the line numbers in the slots no longer hold.
  indexValid_ = false;
}

void TStringList::Clear() {
  lines_.clear();
  index_.clear();
  indexed_ = 0;
  indexValid_ = false;
}

// Inline: every reference of a help is looked up through here, twice.
inline std::optional<TStringList::NamedLine> TStringList::FindName(std::string_view name) const {
  if (!indexValid_) RebuildIndex();
  const std::size_t hash = HashOf(name);
  const std::size_t mask = index_.size() - 1;
  // Ends at an empty slot, which exists because the table is kept at most half full. The mask
  // needs a slot count that is a power of two.
  for (std::size_t slot = hash & mask; index_[slot].line != kEmptySlot; slot = (slot + 1) & mask) {
    if (index_[slot].hash != hash) continue;
    const std::size_t line = index_[slot].line;
    // Only lines with a name are indexed, so there is a value to dereference.
    const std::string_view lineName = *NameOfLine(lines_[line], *codePage_);
    if (SameText(lineName, name, *codePage_)) return NamedLine{line, lineName.size()};
  }
  return std::nullopt;
}

// Names that SameText finds equal must hash alike, since slots with another hash are skipped
// uncompared.
std::size_t TStringList::HashOf(std::string_view name) const {
  return platform::IgnoreCaseHash(name, *codePage_);
}

std::string_view TStringList::Values(std::string_view name) const {
  const std::optional<NamedLine> found = FindName(name);
  if (!found) return {};
  // Skips the name and its '=': for "Key=1" the value starts at 4. An unknown name and an empty
  // value both give an empty view.
  return std::string_view(lines_[found->index]).substr(found->nameSize + 1);
}

std::string_view TStringList::ValuesAmongFirst(std::string_view name, int count) const {
  const std::optional<NamedLine> found = FindName(name);
  // The index holds a name's first line, so if that lies at or beyond the count, no earlier line
  // has the name.
  if (!found || found->index >= static_cast<std::size_t>(count)) return {};
  return std::string_view(lines_[found->index]).substr(found->nameSize + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
  const std::optional<NamedLine> found = FindName(name);
  return found ? static_cast<int>(found->index) : -1;
}

void TStringList::SetText(std::string_view bytes) {
  // Also leaves the index invalid, so the lines added next are not indexed one by one.
  Clear();
  for (std::string_view rest = LinesPart(bytes); !rest.empty();) Add(std::string(CutLine(rest)));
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
  const std::optional<std::string_view> name = NameOfLine(lines_[index], *codePage_);
  if (!name) return;
  // Done before the mask is taken, as growing moves the slots. With 16 slots, the ninth name
  // doubles them to 32.
  if ((indexed_ + 1) * 2 > index_.size()) Grow();
  const std::size_t hash = HashOf(*name);
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = hash & mask;
  for (; index_[slot].line != kEmptySlot; slot = (slot + 1) & mask) {
    if (index_[slot].hash == hash &&
        SameText(*NameOfLine(lines_[index_[slot].line], *codePage_), *name, *codePage_))
      return;
  }
  index_[slot] = {hash, index};
  ++indexed_;
}

// Twice the slots; the lines go back in line order so that each probe run stays in line order.
void TStringList::Grow() const {
  // Read before the move below takes the slots away.
  const std::size_t slots = index_.size() * 2;
  std::vector<IndexSlot> old = std::move(index_);
  std::erase_if(old, [](const IndexSlot& slot) { return slot.line == kEmptySlot; });
  std::sort(old.begin(), old.end(),
            [](const IndexSlot& a, const IndexSlot& b) { return a.line < b.line; });
  index_.assign(slots, IndexSlot{0, kEmptySlot});
  const std::size_t mask = index_.size() - 1;
  for (const IndexSlot& entry : old) {
    std::size_t slot = entry.hash & mask;
    while (index_[slot].line != kEmptySlot) slot = (slot + 1) & mask;
    // No comparison of names is needed, as the old table held each name once.
    index_[slot] = entry;
  }
}

void TStringList::RebuildIndex() const {
  index_.assign(16, IndexSlot{0, kEmptySlot});
  indexed_ = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) IndexLine(i);
  indexValid_ = true;
}
