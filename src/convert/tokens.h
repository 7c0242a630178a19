#pragma once

#include <array>
#include <string>

#include "text/str_function.h"

// The tokens of one trimmed source line: at most kMaxTokens; a token the line does not have reads
// as empty.
class Tokens {
 public:
  static constexpr int kMaxTokens = kFieldSlots - 1;

  explicit Tokens(const std::string& trimmedLine);

  int Count() const { return count_; }
  // 0-based: [0] is the first token.
  const std::string& operator[](int index) const;

 private:
  std::array<std::string, kMaxTokens + 1> slots_;
  int count_;
};
