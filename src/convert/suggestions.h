#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "text/string_list.h"

// The names a mistyped one could have meant, and the search for the closest: edit distance over
// characters (a double-byte character counts as one, two neighbours swapped count as one edit),
// with names compared as the lookups compare them, ignoring case. Every candidate is indexed under
// itself and each of its one-character deletions; a search looks up its own such variants and its
// swaps and compares a bounded number of candidates under each, so a help full of unknown names
// costs time in proportion to their number, however many candidates there are.
class Suggestions {
 public:
  // Names are bytes of the code page.
  explicit Suggestions(const CodePage& codePage) : codePage_(codePage) {}

  // A candidate as the help spells it; the first spelling of a name is the one suggested.
  void Add(std::string_view name);
  // The name of every "name=value" line of a table.
  void AddNamesOf(const TStringList& table);

  // The one candidate clearly close to `name`; empty when there is none, or more than one.
  std::string Closest(std::string_view name) const;

 private:
  struct Candidate {
    std::vector<unsigned> characters;  // a double-byte character as lead * 256 + trail
    std::string spelling;
  };

  // One bit for each hash of the indexed variants, small enough to stay in the processor's
  // cache: most variants of an unknown name are under no candidate, and the bit tells so without
  // a look into the map.
  class Filter {
   public:
    explicit Filter(std::size_t bits = 64) : bits_(bits / 64) {}
    bool MayHold(std::string_view variant) const;
    void Add(std::string_view variant);
    std::size_t Bits() const { return bits_.size() * 64; }

   private:
    std::vector<std::uint64_t> bits_;
  };

  std::string Search(const std::vector<unsigned>& wanted) const;
  void GrowFilter();

  std::vector<unsigned> CharactersOf(std::string_view name) const;

  CodePage codePage_;
  std::vector<Candidate> candidates_;
  std::unordered_map<std::string, std::vector<std::size_t>> variants_;
  std::unordered_set<std::string> keys_;
  Filter filter_;
  mutable std::unordered_map<std::string, std::string> answers_;
};
