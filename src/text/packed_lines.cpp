#include "text/packed_lines.h"

#include <algorithm>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string_view PackedLines::Get(int index) const {
  const auto line = static_cast<std::size_t>(index);
  const std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] : text_.size();
  return std::string_view(text_).substr(starts_[line], end - starts_[line] - kLineEnd.size());
}

void PackedLines::Add(std::string_view line) {
  starts_.push_back(text_.size());
  // Grown once for the line and its end: two appends could double the room for one long line,
  // which Compact would then copy again.
  const std::size_t size = text_.size() + line.size() + kLineEnd.size();
  if (size > text_.capacity()) text_.reserve(std::max(size, 2 * text_.capacity()));
  text_.append(line).append(kLineEnd);
}

void PackedLines::Compact() {
  text_.shrink_to_fit();
  starts_.shrink_to_fit();
}

void PackedLines::Release() {
  std::string().swap(text_);
  std::vector<std::size_t>().swap(starts_);
}
