/*
 * Keeps one code page for the whole process, in a state created on first use. ActivateCodePage
 * refills the lead-byte table in place, and cursors hold a pointer to that table, so a switch also
 * reaches cursors that already exist.
 */
#include "text/code_page.h"

namespace {

struct CodePageState {
  int codePage = 1252;
  std::array<bool, 256> lead{};
};

CodePageState& State() {
  static CodePageState state;
  return state;
}

}  // namespace

void ActivateCodePage(int codePage, const std::vector<LeadByteRange>& leadByteRanges) {
  CodePageState& state = State();
  state.codePage = codePage;
  state.lead.fill(false);
  for (const auto& [first, last] : leadByteRanges) {
    // The counter is wider than a byte, so a range that ends at 255 still ends the loop.
    for (unsigned byte = first; byte <= last; ++byte) state.lead[byte] = true;
  }
}

int ActiveCodePage() {
  return State().codePage;
}

bool IsLeadByte(unsigned char byte) {
  return State().lead[byte];
}

ByteTypeCursor::ByteTypeCursor(std::string_view text, std::size_t start)
    : text_(text), index_(start), oddRunBefore_(false), leadBytes_(&State().lead) {
  std::size_t i = start < text.size() ? start : text.size();
  while (i > 0 && IsLeadByte(static_cast<unsigned char>(text[i - 1]))) {
    oddRunBefore_ = !oddRunBefore_;
    --i;
  }
}

ByteType ByteTypeAt(std::string_view text, std::size_t index) {
  return ByteTypeCursor(text, index).Type();
}
