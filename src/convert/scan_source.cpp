#include "convert/leafwright.h"

Tokens::Tokens(const std::string&) : count_(0) {}

const std::string& Tokens::operator[](int index) const { return slots_[index]; }

void TLeafwright::ScanSource(const std::string&, const std::string&) {}
void TLeafwright::HandlePageMarker(ScanState&, const Tokens&) {}
void TLeafwright::HandleRawLine(ScanState&, const std::string&) {}
void TLeafwright::HandleTextLine(ScanState&, const std::string&) {}
