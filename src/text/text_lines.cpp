#include "text/text_lines.h"

#include <algorithm>

std::string_view LinesPart(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

std::string_view CutLine(std::string_view& text) {
  // A plain loop: find_first_of searches its set of two once for every byte of the line.
  const auto lineEnd =
      std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
  if (lineEnd == text.end()) {
    const std::string_view line = text;
    text = {};
    return line;
  }
  const std::size_t end = static_cast<std::size_t>(lineEnd - text.begin());
  const std::string_view line = text.substr(0, end);
  std::size_t next = end + 1;
  if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  text.remove_prefix(next);
  return line;
}
