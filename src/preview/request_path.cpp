#include "preview/request_path.h"

#include <algorithm>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// A segment that stays inside its folder on every system the server runs on. Windows drops the
// dots and blanks that end a name, so that such a segment names another file than it says, or
// even the folder above (".. ").
// No double-byte code page has a slash, a colon or a NUL as a second byte.
bool IsPlainSegment(const std::string& segment, const CodePage& codePage) {
  if (segment.empty() || segment.ends_with('.') || segment.ends_with(' ')) return false;
  bool trail = false;
  for (const char c : segment) {
    if (c == '/' || c == ':' || c == '\0' || (c == '\\' && !trail)) return false;
    trail = !trail && codePage.IsLeadByte(static_cast<unsigned char>(c));
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> RequestPathSegments(std::string_view target,
                                                            const CodePage& codePage) {
  target = target.substr(0, target.find_first_of("?#"));
  if (!target.starts_with('/')) return std::nullopt;
  std::vector<std::string> segments;
  std::size_t start = 1;
  while (start <= target.size()) {
    const std::size_t end = std::min(target.find('/', start), target.size());
    const std::optional<std::string> segment = PercentDecoded(target.substr(start, end - start));
    if (!segment || !IsPlainSegment(*segment, codePage)) return std::nullopt;
    segments.push_back(*segment);
    start = end + 1;
  }
  return segments;
}
