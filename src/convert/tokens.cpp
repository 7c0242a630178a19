/*
 * Splits a line at its blanks once, on construction, and then answers by index from the stored
 * views.
 */
#include "convert/tokens.h"

Tokens::Tokens(std::string_view trimmedLine, const CodePage& codePage)
    : count_(SplitTokens(trimmedLine, ' ', slots_.data(), kMaxTokens, codePage)) {}

std::string_view Tokens::operator[](int index) const {
  if (index < 0 || index >= count_) return {};
  return slots_[index];
}
