#include "convert/suggestions.h"

#include <algorithm>
#include <array>

#include "platform/compare.h"

namespace {

// Shorter names are too alike to guess from; longer ones are rarely mistyped and cost their
// square in the distance. The shortest is a width, in which a double-byte character counts twice:
// it tells as much as two letters, and two of them make a name ("保存").
constexpr std::size_t kNarrowestSearchedName = 3;
constexpr std::size_t kLongestSearchedName = 64;
// The most edits a suggestion may need, and so the widest row of the distance's table.
constexpr std::size_t kMostEdits = 2;
constexpr std::size_t kWidestRow = kLongestSearchedName + kMostEdits + 1;
// The candidates compared under one variant at most.
constexpr std::size_t kCandidatesPerVariant = 16;
// The answers kept for names asked again; beyond it every name is searched afresh.
constexpr std::size_t kKeptAnswers = 1 << 16;

using Characters = std::vector<unsigned>;

// The characters as bytes again into `joined`, with the one at `skip` left out (none when it is
// past the end).
void JoinInto(const Characters& characters, std::size_t skip, std::string& joined) {
  joined.resize(characters.size() * 2);
  char* out = joined.data();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i == skip) continue;
    if (characters[i] > 0xFF) *out++ = static_cast<char>(characters[i] / 256);
    *out++ = static_cast<char>(characters[i] % 256);
  }
  joined.resize(static_cast<std::size_t>(out - joined.data()));
}

std::string Joined(const Characters& characters, std::size_t skip = std::string::npos) {
  std::string joined;
  joined.reserve(characters.size() * 2);
  JoinInto(characters, skip, joined);
  return joined;
}

// The width of the characters: two for a double-byte one, one for any other.
std::size_t WidthOf(const Characters& characters) {
  std::size_t width = 0;
  for (const unsigned c : characters) width += c > 0xFF ? 2 : 1;
  return width;
}

// How many edits a name of this many characters may need and still be suggested.
std::size_t AllowedEdits(std::size_t length) {
  return length >= 6 ? kMostEdits : 1;
}

// The edit distance with swaps of neighbours, or limit + 1 as soon as it must exceed `limit`.
std::size_t Distance(const Characters& a, const Characters& b, std::size_t limit) {
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > limit) return limit + 1;
  const std::size_t width = b.size() + 1;
  // Searched names are bounded and b is within `limit` of a, so three rows fit on the stack.
  std::array<std::size_t, 3 * kWidestRow> rows;
  if (width > kWidestRow) return limit + 1;
  std::size_t* before = rows.data();
  std::size_t* previous = before + width;
  std::size_t* row = previous + width;
  for (std::size_t j = 0; j < width; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t rowMinimum = i;
    for (std::size_t j = 1; j < width; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
      rowMinimum = std::min(rowMinimum, row[j]);
    }
    if (rowMinimum > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return std::min(previous[b.size()], limit + 1);
}

}  // namespace

void Suggestions::Add(std::string_view name) {
  Characters characters = CharactersOf(name);
  if (characters.empty() || !keys_.insert(Joined(characters)).second) return;
  const std::size_t index = candidates_.size();
  const auto indexUnder = [&](std::string variant) {
    filter_.Add(variant);
    std::vector<std::size_t>& under = variants_[std::move(variant)];
    if (under.empty() || under.back() != index) under.push_back(index);
  };
  indexUnder(Joined(characters));
  for (std::size_t skip = 0; skip < characters.size(); ++skip) {
    indexUnder(Joined(characters, skip));
  }
  candidates_.push_back({std::move(characters), std::string(name)});
  GrowFilter();
}

// Eight bits a variant keep the filter's false answers near one in eight; it doubles as the
// index grows, so that building it costs time in proportion to the candidates.
void Suggestions::GrowFilter() {
  constexpr std::size_t kBitsPerVariant = 8;
  if (variants_.size() * kBitsPerVariant <= filter_.Bits()) return;
  std::size_t bits = filter_.Bits();
  while (bits < variants_.size() * kBitsPerVariant * 2) bits *= 2;
  Filter grown(bits);
  for (const auto& [variant, under] : variants_) grown.Add(variant);
  filter_ = std::move(grown);
}

bool Suggestions::Filter::MayHold(std::string_view variant) const {
  const std::size_t bit = std::hash<std::string_view>()(variant) & (Bits() - 1);
  return (bits_[bit / 64] >> (bit % 64)) & 1;
}

void Suggestions::Filter::Add(std::string_view variant) {
  const std::size_t bit = std::hash<std::string_view>()(variant) & (Bits() - 1);
  bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

Characters Suggestions::CharactersOf(std::string_view name) const {
  const std::string key = platform::CaseFoldedText(name, codePage_);
  Characters characters;
  for (std::size_t i = 0; i < key.size(); ++i) {
    unsigned c = static_cast<unsigned char>(key[i]);
    if (codePage_.IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < key.size()) {
      c = c * 256 + static_cast<unsigned char>(key[++i]);
    }
    characters.push_back(c);
  }
  return characters;
}

void Suggestions::AddNamesOf(const TStringList& table) {
  for (const std::string& line : table.Lines()) {
    if (const auto name = NameOfLine(line, table.Code())) Add(*name);
  }
}

std::string Suggestions::Closest(std::string_view name) const {
  const Characters wanted = CharactersOf(name);
  const std::string key = Joined(wanted);
  const auto known = answers_.find(key);
  if (known != answers_.end()) return known->second;
  std::string answer = Search(wanted);
  if (answers_.size() < kKeptAnswers) answers_.emplace(key, answer);
  return answer;
}

std::string Suggestions::Search(const Characters& wanted) const {
  if (WidthOf(wanted) < kNarrowestSearchedName || wanted.size() > kLongestSearchedName) return {};
  std::size_t best = AllowedEdits(wanted.size());
  const Candidate* bestCandidate = nullptr;
  bool tied = false;
  const auto compareUnder = [&](const std::string& variant) {
    if (!filter_.MayHold(variant)) return;
    const auto found = variants_.find(variant);
    if (found == variants_.end()) return;
    const std::size_t count = std::min(found->second.size(), kCandidatesPerVariant);
    for (std::size_t k = 0; k < count; ++k) {
      const Candidate& candidate = candidates_[found->second[k]];
      if (&candidate == bestCandidate) continue;
      const std::size_t distance = Distance(wanted, candidate.characters, best);
      if (distance == 0 || distance > best) continue;
      if (bestCandidate == nullptr || distance < best) {
        best = distance;
        bestCandidate = &candidate;
        tied = false;
      } else {
        tied = true;
      }
    }
  };
  // The variants under which a candidate one edit away is indexed: the name, its deletions and
  // its swaps of neighbours.
  std::string variant;
  variant.reserve(wanted.size() * 2);
  JoinInto(wanted, std::string::npos, variant);
  compareUnder(variant);
  for (std::size_t skip = 0; skip < wanted.size(); ++skip) {
    JoinInto(wanted, skip, variant);
    compareUnder(variant);
  }
  Characters swapped = wanted;
  for (std::size_t i = 0; i + 1 < wanted.size(); ++i) {
    std::swap(swapped[i], swapped[i + 1]);
    JoinInto(swapped, std::string::npos, variant);
    compareUnder(variant);
    std::swap(swapped[i], swapped[i + 1]);
  }
  return tied || bestCandidate == nullptr ? std::string() : bestCandidate->spelling;
}
