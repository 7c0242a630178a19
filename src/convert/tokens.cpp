#include "convert/tokens.h"

Tokens::Tokens(const std::string& trimmedLine)
    : count_(SplitTokens(trimmedLine, ' ', slots_.data(), kMaxTokens)) {}

const std::string& Tokens::operator[](int index) const {
  static const std::string kMissing;
  if (index < 0 || index >= count_) return kMissing;
  return slots_[index];
}
