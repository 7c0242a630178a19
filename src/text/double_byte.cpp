#include "text/double_byte.h"

namespace {

CodePage& Active() {
  static CodePage codePage;
  return codePage;
}

}  // namespace

void ActivateCodePage(const CodePage& codePage) {
  Active() = codePage;
}

const CodePage& ActiveCodePage() {
  return Active();
}

bool IsLeadByte(unsigned char byte) {
  return Active().IsLeadByte(byte);
}

ByteTypeCursor::ByteTypeCursor(std::string_view text, std::size_t start)
    : text_(text), index_(start), oddRunBefore_(false), leadBytes_(&Active().LeadBytes()) {
  std::size_t i = start < text.size() ? start : text.size();
  while (i > 0 && IsLeadByte(static_cast<unsigned char>(text[i - 1]))) {
    oddRunBefore_ = !oddRunBefore_;
    --i;
  }
}

ByteType ByteTypeAt(std::string_view text, std::size_t index) {
  return ByteTypeCursor(text, index).Type();
}
