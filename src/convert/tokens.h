#pragma once

#include <array>
#include <string_view>

#include "text/str_function.h"

// The tokens of one trimmed source line: at most kMaxTokens; a token the line does not have reads
// as empty. The tokens are views into the line, which must outlive them.
class Tokens {
 public:
  static constexpr int kMaxTokens = kFieldSlots - 1;

  Tokens(std::string_view trimmedLine, const CodePage& codePage);

  int Count() const { return count_; }
  // 0-based: [0] is the first token.
  std::string_view operator[](int index) const;

 private:
  std::array<std::string_view, kMaxTokens + 1> slots_;
  int count_;
};
