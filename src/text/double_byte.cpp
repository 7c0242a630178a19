/*
 * Sets up a cursor in mid-text by walking back over the lead-range bytes directly before it: after
 * three of them the byte at `start` is a trail byte, after two it is not.
 */
#include "text/double_byte.h"

ByteTypeCursor::ByteTypeCursor(std::string_view text, const CodePage& codePage, std::size_t start)
    : text_(text), index_(start), oddRunBefore_(false), leadBytes_(&codePage.LeadBytes()) {
  std::size_t i = start < text.size() ? start : text.size();
  while (i > 0 && codePage.IsLeadByte(static_cast<unsigned char>(text[i - 1]))) {
    oddRunBefore_ = !oddRunBefore_;
    --i;
  }
}

ByteType ByteTypeAt(std::string_view text, std::size_t index, const CodePage& codePage) {
  return ByteTypeCursor(text, codePage, index).Type();
}
