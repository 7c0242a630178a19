#pragma once

#include <array>
#include <utility>
#include <vector>

using LeadByteRange = std::pair<unsigned char, unsigned char>;  // first and last lead byte

// One ANSI code page: its number and the table of bytes that lead a double-byte character, built
// once. The default is 1252, where every byte is single.
class CodePage {
 public:
  CodePage() = default;
  CodePage(int number, const std::vector<LeadByteRange>& leadByteRanges) : number_(number) {
    for (const auto& [first, last] : leadByteRanges) {
      for (unsigned byte = first; byte <= last; ++byte) leadBytes_[byte] = true;
    }
  }

  int Number() const { return number_; }
  bool IsLeadByte(unsigned char byte) const { return leadBytes_[byte]; }
  const std::array<bool, 256>& LeadBytes() const { return leadBytes_; }

 private:
  int number_ = 1252;
  std::array<bool, 256> leadBytes_{};
};
