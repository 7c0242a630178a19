#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Numbers the distinct names it is given, in the order it first sees them. The checks meet the
// same few thousand names hundreds of thousands of times, so the table is flat: every name's
// bytes in one buffer and the slots a single array, which a lookup reads without chasing nodes.
class NameNumbers {
 public:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  // The name's number; a new name gets the next one.
  std::size_t Add(std::string_view name);
  // The name's number, or kNone.
  std::size_t Find(std::string_view name) const;
  // Starts to bring the slot where the name belongs into the processor's caches, for an Add or
  // Find a little later: a caller with many names at hand so waits for memory once, not for each.
  void Prefetch(std::string_view name) const;
  std::string_view Name(std::size_t number) const;
  std::size_t Size() const { return names_.size(); }
  void Clear();

 private:
  // Where a name's bytes are.
  struct Span {
    std::size_t start;
    std::size_t size;
  };
  // A slot says where its name's bytes are, so that a lookup compares them without first reading
  // the name's span: the tables outgrow the processor's caches, and each read in a chain waits.
  struct Slot {
    std::uint32_t hash;
    std::uint32_t numberPlusOne;  // 0 for an empty slot
    std::uint32_t start;
    std::uint32_t size;
  };

  // The slot that holds the name, or the empty slot where it belongs.
  std::size_t SlotOf(std::string_view name, std::uint32_t hash) const;
  std::string_view Bytes(Span span) const {
    return std::string_view(bytes_).substr(span.start, span.size);
  }
  void Grow();

  std::string bytes_;
  std::vector<Span> names_;  // by number
  std::vector<Slot> slots_;
};
