#include "text/code_page.h"

void ActivateCodePage(int, const std::vector<LeadByteRange>&) {}
int ActiveCodePage() { return 1252; }
bool IsLeadByte(unsigned char) { return false; }
ByteTypeCursor::ByteTypeCursor(std::string_view text, std::size_t start)
    : text_(text), index_(start), oddRunBefore_(false) {}
ByteType ByteTypeCursor::Type() const { return ByteType::Single; }
void ByteTypeCursor::Advance() { ++index_; }
ByteType ByteTypeAt(std::string_view, std::size_t) { return ByteType::Single; }
