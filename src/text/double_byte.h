#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ansi_code_page.h"

// The double-byte rules of an ANSI code page. Text is bytes; a byte counts as a mark character
// (quote, separator, markup) only where the double-byte test calls it single. The code page is
// always the caller's: two helps, two threads or two workspaces may each have their own.

enum class ByteType { Single, Lead, Trail };

// Walks a text from left to right and tells the type of each byte at O(1) per step: a byte is a
// trail byte when an odd run of lead-range bytes stands directly before it.
class ByteTypeCursor {
 public:
  // Starts at the 0-based index `start`, counting the run of lead-range bytes before it once. The
  // code page must outlive the cursor.
  ByteTypeCursor(std::string_view text, const CodePage& codePage, std::size_t start = 0);

  std::size_t Index() const { return index_; }
  bool AtEnd() const { return index_ >= text_.size(); }
  ByteType Type() const {
    if (oddRunBefore_) return ByteType::Trail;
    return IsLeadHere() ? ByteType::Lead : ByteType::Single;
  }
  bool IsSingle() const { return Type() == ByteType::Single; }
  // The run of lead-range bytes before the next position grows by this byte or starts afresh.
  void Advance() {
    oddRunBefore_ = IsLeadHere() && !oddRunBefore_;
    ++index_;
  }
  // Moves on over the single bytes ahead for which isStop is false, as Advance would one at a
  // time: such a byte neither starts a run of lead-range bytes nor ends one. Most of a line is
  // walked so, without the bookkeeping of each step.
  template <typename IsStop>
  void SkipSingles(IsStop isStop) {
    if (oddRunBefore_) return;
    while (index_ < text_.size() && !IsLeadHere() && !isStop(text_[index_])) ++index_;
  }

 private:
  bool IsLeadHere() const { return (*leadBytes_)[static_cast<unsigned char>(text_[index_])]; }

  std::string_view text_;
  std::size_t index_;
  bool oddRunBefore_;
  // Held here, since the cursor asks for every byte of every line it walks.
  const std::array<bool, 256>* leadBytes_;
};

// The type of the byte at the 0-based index; for single lookups, not for walking a text.
ByteType ByteTypeAt(std::string_view text, std::size_t index, const CodePage& codePage);
