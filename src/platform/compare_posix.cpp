#include <array>
#include <cstdint>

#include "platform/system_code_page.h"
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
// The folded form of one character: at most two bytes, none for the NUL character, which the
// system gives no weight at all.
struct Folded {
  std::array<char, 2> bytes;
  std::size_t size;
};

// Code page 932: the double-byte letters that have a small form, and the half-width prolonged
// sound mark, which the system compares equal to the full-width one.
Folded Fold932(Character c) {
  const auto lead = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) {
    if (lead == 0xB0) return {{'\x81', '\x5B'}, 2};
    return {{c[0]}, 1};
  }
  const auto trail = static_cast<unsigned char>(c[1]);
  unsigned char folded = trail;
  if (lead == 0x82 && trail >= 0x60 && trail <= 0x79) folded = trail + 0x21;
  if (lead == 0x83 && trail >= 0x9F && trail <= 0xB6) folded = trail + 0x20;
  // The small Cyrillic letters skip the trail byte 0x7F.
  if (lead == 0x84 && trail >= 0x40 && trail <= 0x60) {
    folded = trail + (trail >= 0x4F ? 0x31 : 0x30);
  }
  return {{c[0], static_cast<char>(folded)}, 2};
}

Folded Fold(Character c, int codePage) {
  if (c == std::string_view("\0", 1)) return {{}, 0};
  if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z') {
    return {{static_cast<char>(c[0] - 'A' + 'a')}, 1};
  }
  if (codePage == 1252) return {{static_cast<char>(Fold1252(static_cast<unsigned char>(c[0])))}, 1};
  if (codePage == 932) return Fold932(c);
  if (c.size() == 1) return {{c[0]}, 1};
  return {{c[0], c[1]}, 2};
}

// Hands out the bytes of a text's key one at a time, so that comparing and hashing need no key
// in memory.
class KeyBytes {
 public:
  KeyBytes(std::string_view text, const CodePage& codePage) : text_(text), codePage_(codePage) {}

  // The next byte of the key, or -1 at its end.
  int Next() {
    while (taken_ == folded_.size) {
      if (index_ >= text_.size()) return -1;
      // Most names are plain ASCII, which folds byte by byte.
      const auto byte = static_cast<unsigned char>(text_[index_]);
      if (byte != 0 && byte < 0x80 && !codePage_.IsLeadByte(byte)) {
        ++index_;
        return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
      }
      const bool pair =
          codePage_.IsLeadByte(static_cast<unsigned char>(text_[index_])) && index_ + 1 < text_.size();
      const Character c = text_.substr(index_, pair ? 2 : 1);
      index_ += c.size();
      folded_ = Fold(c, codePage_.Number());
      taken_ = 0;
    }
    return static_cast<unsigned char>(folded_.bytes[taken_++]);
  }

 private:
  std::string_view text_;
  const CodePage& codePage_;
  std::size_t index_ = 0;
  Folded folded_{{}, 0};
  std::size_t taken_ = 0;
};

}  // namespace

bool TextEqualIgnoreCase(std::string_view a, std::string_view b, const CodePage& codePage) {
  if (a == b) return true;
  KeyBytes keyA(a, codePage);
  KeyBytes keyB(b, codePage);
  while (true) {
    const int byte = keyA.Next();
    if (byte != keyB.Next()) return false;
    if (byte < 0) return true;
  }
}

std::string IgnoreCaseKey(std::string_view text, const CodePage& codePage) {
  std::string key;
  key.reserve(text.size());
  KeyBytes bytes(text, codePage);
  for (int byte = bytes.Next(); byte >= 0; byte = bytes.Next()) key += static_cast<char>(byte);
  return key;
}

std::string CaseFoldedText(std::string_view text, const CodePage& codePage) {
  return IgnoreCaseKey(text, codePage);
}

// FNV-1a over the key's bytes.
std::size_t IgnoreCaseHash(std::string_view text, const CodePage& codePage) {
  std::uint64_t hash = 14695981039346656037u;
  KeyBytes bytes(text, codePage);
  for (int byte = bytes.Next(); byte >= 0; byte = bytes.Next()) {
    hash = (hash ^ static_cast<unsigned>(byte)) * 1099511628211u;
  }
  return static_cast<std::size_t>(hash);
}

}  // namespace platform
