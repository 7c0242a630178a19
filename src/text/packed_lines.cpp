#include "text/packed_lines.h"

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
  text_.append(line).append(kLineEnd);
}

void PackedLines::Compact() {
  text_.shrink_to_fit();
  starts_.shrink_to_fit();
}
