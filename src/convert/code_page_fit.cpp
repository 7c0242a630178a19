/*
 * Finds where a text's bytes first break the rules of a code page. FirstMisfit chooses among a
 * table of single bytes for 1252, a walk over lead and trail bytes for the double-byte code pages,
 * and a check of whole sequences for 65001. The tables are made from the rule functions on first
 * use and only read after that. FittingCodePage runs the same scans over its candidates until one
 * reports no misfit.
 */
#include "convert/code_page_fit.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool InRange(unsigned char byte, unsigned first, unsigned last) {
  return byte >= first && byte <= last;
}

// The bytes 1252 leaves undefined.
bool Fits1252(unsigned char byte) {
  return byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D;
}

// Only TablesOf calls these, 256 times each for a code page, so they can stay plain comparisons.
struct DoubleByteRules {
  bool (*single)(unsigned char);  // a byte that stands alone
  bool (*lead)(unsigned char);
  bool (*trail)(unsigned char);
};

DoubleByteRules RulesOf(int codePage) {
  switch (codePage) {
    // The single bytes A1-DF, half-width katakana, split the lead range in two.
    case 932:
      return {[](unsigned char b) { return b < 0x80 || InRange(b, 0xA1, 0xDF); },
              [](unsigned char b) { return InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xFC); },
              [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFC); }};
    case 936:
      return {[](unsigned char b) { return b < 0x80; },
              [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
              [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFE); }};
    case 949:
      return {[](unsigned char b) { return b < 0x80; },
              [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
              [](unsigned char b) {
                return InRange(b, 0x41, 0x5A) || InRange(b, 0x61, 0x7A) || InRange(b, 0x81, 0xFE);
              }};
    default:  // 950
      return {[](unsigned char b) { return b < 0x80; },
              [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
              [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0xA1, 0xFE); }};
  }
}

// Every byte of every help is read here: the rules as tables, looked up once a byte.
enum class Start : std::uint8_t { kSingle, kLead, kMisfit };
struct DoubleByteTables {
  std::array<Start, 256> start;
  std::array<bool, 256> trail;
};

DoubleByteTables TablesOf(int codePage) {
  const DoubleByteRules rules = RulesOf(codePage);
  DoubleByteTables tables{};
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    // A byte that is neither single nor lead can start nothing: in 932 these are 80, A0 and FD-FF.
    // It may still be a valid trail byte, which the other table tells.
    tables.start[value] = rules.single(byte) ? Start::kSingle
                          : rules.lead(byte) ? Start::kLead
                                             : Start::kMisfit;
    tables.trail[value] = rules.trail(byte);
  }
  return tables;
}

const DoubleByteTables& DoubleByteTablesOf(int codePage) {
  // All of them are built on the first call, whichever code page it asks for.
  static const DoubleByteTables k932 = TablesOf(932), k936 = TablesOf(936), k949 = TablesOf(949),
                                k950 = TablesOf(950);
  switch (codePage) {
    case 932:
      return k932;
    case 936:
      return k936;
    case 949:
      return k949;
    default:
      return k950;
  }
}

// The index of the first byte from `i` on that is not ASCII, words at a time: ASCII fits every
// code page, and most helps are mostly ASCII.
std::size_t SkipAscii(std::string_view bytes, std::size_t i) {
  // The top bit of each byte: ASCII has it clear, so one AND tests eight bytes.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const auto wordAt = [&](std::size_t at) {
    std::uint64_t word;
    // Copied because `at` need not be aligned for a 64-bit read.
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
  };
  // Tests 32 bytes a step. On a hit `i` stays put, and the loops below find the exact byte.
  for (; i + 32 <= bytes.size(); i += 32) {
    if (((wordAt(i) | wordAt(i + 8) | wordAt(i + 16) | wordAt(i + 24)) & kHighBits) != 0) break;
  }
  for (; i + 8 <= bytes.size(); i += 8) {
    const std::uint64_t high = wordAt(i) & kHighBits;
    if (high == 0) continue;
    // In memory order, the first byte of a little-endian word is its lowest.
    if constexpr (std::endian::native == std::endian::little) {
      // If byte 3 is the first one that is not ASCII, the lowest set bit is 31, and 31 / 8 = 3.
      return i + static_cast<std::size_t>(std::countr_zero(high)) / 8;
    }
    // On a big-endian machine the byte loop below finds the place within this word.
    break;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

// Must step by whole characters from the start of the text, since a trail byte may look like ASCII
// or like a lead byte.
std::size_t FirstDoubleByteMisfit(std::string_view bytes, const DoubleByteTables& tables) {
  for (std::size_t i = SkipAscii(bytes, 0); i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    switch (tables.start[byte]) {
      case Start::kSingle:
        ++i;
        break;
      case Start::kMisfit:
        return i;
      case Start::kLead:
        // The end is tested first, so that the trail byte is read only when there is one. The
        // misfit is reported at the lead byte: in 932, 8C 20 gives the index of 8C.
        if (i + 1 == bytes.size() || !tables.trail[static_cast<unsigned char>(bytes[i + 1])]) {
          return i;
        }
        i += 2;
        break;
    }
    // Here `i` is at the start of a character, so an ASCII byte cannot be a trail byte and the
    // fast skip keeps the pairing.
    if (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) i = SkipAscii(bytes, i);
  }
  return std::string_view::npos;
}

std::size_t FirstUtf8Misfit(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = byte < 0x80                 ? 1
                               : InRange(byte, 0xC2, 0xDF) ? 2
                               : InRange(byte, 0xE0, 0xEF) ? 3
                               : InRange(byte, 0xF0, 0xF4) ? 4
                                                           : 0;
    // Tested before the follow bytes are read: a sequence cut short by the end is a misfit at its
    // lead byte.
    if (length == 0 || i + length > bytes.size()) return i;
    for (std::size_t k = 1; k < length; ++k) {
      if (!InRange(static_cast<unsigned char>(bytes[i + k]), 0x80, 0xBF)) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t FirstMisfit(std::string_view bytes, int codePage) {
  switch (codePage) {
    case 1252: {
      // Read for every byte of every help: a table, not five comparisons.
      static const std::array<bool, 256> kFits = [] {
        std::array<bool, 256> fits{};
        for (unsigned byte = 0; byte < 256; ++byte)
          fits[byte] = Fits1252(static_cast<unsigned char>(byte));
        return fits;
      }();
      // Each byte is judged alone, with no pairing to keep.
      for (std::size_t i = SkipAscii(bytes, 0); i < bytes.size(); ++i) {
        if (!kFits[static_cast<unsigned char>(bytes[i])]) return i;
      }
      return std::string_view::npos;
    }
    case 65001:
      return FirstUtf8Misfit(bytes);
    case 932:
    case 936:
    case 949:
    case 950:
      return FirstDoubleByteMisfit(bytes, DoubleByteTablesOf(codePage));
    default:
      return std::string_view::npos;
  }
}

int FittingCodePage(std::string_view bytes, int codePage) {
  // The strictest first: UTF-8 text seldom fits by chance, GBK's wide rules often do.
  static constexpr std::array<int, 6> kCandidates = {65001, 932, 950, 949, 936, 1252};
  for (const int candidate : kCandidates) {
    // Plain ASCII or empty text fits every candidate, so it yields 65001, or 932 when `codePage`
    // is itself 65001.
    if (candidate != codePage && FirstMisfit(bytes, candidate) == std::string_view::npos) {
      return candidate;
    }
  }
  return 0;
}
