#include <array>

#include "platform/code_page.h"
#include "platform/compare.h"

namespace platform {

namespace {

using Character = std::string_view;

// Code page 1252: the accented capitals and their small letters (the multiplication sign and the
// division sign between them are no letters).
unsigned char Fold1252(unsigned char byte) {
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return byte + 0x20;
  if (byte == 0x8A || byte == 0x8C || byte == 0x8E) return byte + 0x10;
  if (byte == 0x9F) return 0xFF;
  return byte;
}

// Code page 932: the double-byte letters that have a small form, and the half-width prolonged
// sound mark, which the system compares equal to the full-width one.
void AppendFolded932(std::string& key, Character c) {
  const auto lead = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) {
    key += lead == 0xB0 ? Character("\x81\x5B") : c;
    return;
  }
  const auto trail = static_cast<unsigned char>(c[1]);
  unsigned char folded = trail;
  if (lead == 0x82 && trail >= 0x60 && trail <= 0x79) folded = trail + 0x21;
  if (lead == 0x83 && trail >= 0x9F && trail <= 0xB6) folded = trail + 0x20;
  // The small Cyrillic letters skip the trail byte 0x7F.
  if (lead == 0x84 && trail >= 0x40 && trail <= 0x60) {
    folded = trail + (trail >= 0x4F ? 0x31 : 0x30);
  }
  key += static_cast<char>(lead);
  key += static_cast<char>(folded);
}

void AppendFolded(std::string& key, Character c, int codePage) {
  if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z') {
    key += static_cast<char>(c[0] - 'A' + 'a');
  } else if (codePage == 1252) {
    key += static_cast<char>(Fold1252(static_cast<unsigned char>(c[0])));
  } else if (codePage == 932) {
    AppendFolded932(key, c);
  } else {
    key += c;
  }
}

}  // namespace

bool TextEqualIgnoreCase(std::string_view a, std::string_view b, const CodePage& codePage) {
  return IgnoreCaseKey(a, codePage) == IgnoreCaseKey(b, codePage);
}

std::string IgnoreCaseKey(std::string_view text, const CodePage& codePage) {
  std::string key;
  key.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const bool pair =
        codePage.IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    const Character c = text.substr(i, pair ? 2 : 1);
    i += c.size();
    // The system gives the NUL character no weight at all.
    if (c == std::string_view("\0", 1)) continue;
    AppendFolded(key, c, codePage.Number());
  }
  return key;
}

}  // namespace platform
