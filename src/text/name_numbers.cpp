#include "text/name_numbers.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::size_t kFirstSlots = 16;

std::uint64_t Load64(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::uint64_t Load32(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The last up to eight bytes as one word; reads that overlap what came before are fine for a hash.
std::uint64_t TailWord(const char* bytes, std::size_t size) {
  if (size >= 8) return Load64(bytes + size - 8);
  if (size >= 4) return Load32(bytes) << 32 | Load32(bytes + size - 4);
  if (size == 0) return 0;
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]));
  };
  return byte(0) << 16 | byte(size / 2) << 8 | byte(size - 1);
}

// A multiply-and-fold hash over eight bytes at a time: names here are short, and a byte-wise hash
// costs more than the lookup it serves.
std::uint32_t HashOf(std::string_view name) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  const char* bytes = name.data();
  std::uint64_t hash = name.size() * kMultiplier;
  for (std::size_t done = 0; done + 8 < name.size(); done += 8) {
    hash = (hash ^ Load64(bytes + done)) * kMultiplier;
    hash ^= hash >> 29;
  }
  hash = (hash ^ TailWord(bytes, name.size())) * kMultiplier;
  // The slots are picked by the low bits, which a product takes from the low bits alone: the
  // high bits are folded in twice.
  hash ^= hash >> 32;
  hash *= kMultiplier;
  hash ^= hash >> 29;
  return static_cast<std::uint32_t>(hash);
}

// Most names are short: compared a word at a time rather than through a call to memcmp.
bool SameBytes(const char* left, const char* right, std::size_t size) {
  std::size_t done = 0;
  for (; done + 8 <= size; done += 8) {
    if (Load64(left + done) != Load64(right + done)) return false;
  }
  for (; done < size; ++done) {
    if (left[done] != right[done]) return false;
  }
  return true;
}

}  // namespace

std::size_t NameNumbers::Add(std::string_view name) {
  if ((names_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(name);
  Slot& slot = slots_[SlotOf(name, hash)];
  if (slot.numberPlusOne != 0) return slot.numberPlusOne - 1;
  if (bytes_.size() + name.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("too many names to number");
  }
  const Span span{bytes_.size(), name.size()};
  bytes_.append(name);
  names_.push_back(span);
  slot = {hash, static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(span.start),
          static_cast<std::uint32_t>(span.size)};
  return names_.size() - 1;
}

std::size_t NameNumbers::Find(std::string_view name) const {
  if (slots_.empty()) return kNone;
  const Slot& slot = slots_[SlotOf(name, HashOf(name))];
  return slot.numberPlusOne == 0 ? kNone : slot.numberPlusOne - 1;
}

void NameNumbers::Prefetch(std::string_view name) const {
  if (slots_.empty()) return;
  __builtin_prefetch(&slots_[HashOf(name) & (slots_.size() - 1)]);
}

std::string_view NameNumbers::Name(std::size_t number) const {
  return Bytes(names_[number]);
}

void NameNumbers::Clear() {
  bytes_.clear();
  names_.clear();
  slots_.clear();
}

std::size_t NameNumbers::SlotOf(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    if (slot.numberPlusOne == 0) return index;
    if (slot.hash != hash || slot.size != name.size()) continue;
    if (SameBytes(bytes_.data() + slot.start, name.data(), name.size())) return index;
  }
}

// Doubles the slots, keeping the table at most half full so that probes stay short.
void NameNumbers::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{0, 0, 0, 0});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.numberPlusOne == 0) continue;
    std::size_t index = slot.hash & mask;
    while (slots_[index].numberPlusOne != 0) index = (index + 1) & mask;
    slots_[index] = slot;
  }
}
