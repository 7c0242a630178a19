#include "text/text_lines.h"

#include <algorithm>
#include <cstring>

std::string_view LinesPart(std::string_view bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

namespace {

// Lines are looked for a stretch at a time: memchr finds a byte far faster than a loop tests
// each, but a search for LF alone in a text of CR line ends (or the other way round) would cross
// the whole text for every line.
constexpr std::size_t kStretch = 128;

// The index of the first CR or LF in the text, or its size.
std::size_t LineEnd(std::string_view text) {
  for (std::size_t start = 0; start < text.size(); start += kStretch) {
    const char* from = text.data() + start;
    std::size_t length = std::min(kStretch, text.size() - start);
    if (const void* lf = std::memchr(from, '\n', length)) {
      length = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
      const void* cr = std::memchr(from, '\r', length);
      return start + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : length);
    }
    if (const void* cr = std::memchr(from, '\r', length)) {
      return start + static_cast<std::size_t>(static_cast<const char*>(cr) - from);
    }
  }
  return text.size();
}

}  // namespace

std::string_view CutLine(std::string_view& text) {
  const std::size_t end = LineEnd(text);
  if (end == text.size()) {
    const std::string_view line = text;
    text = {};
    return line;
  }
  const std::string_view line = text.substr(0, end);
  std::size_t next = end + 1;
  if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  text.remove_prefix(next);
  return line;
}
