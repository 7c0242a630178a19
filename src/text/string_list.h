#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ansi_code_page.h"

// The name of a "name=value" line: the text before its first "=" that is a single byte; none when
// the line has no such "=".
std::optional<std::string_view> NameOfLine(std::string_view line, const CodePage& codePage);

// An ordered list of byte strings with a first-wins, case-insensitive name=value lookup, read from
// and turned into the text of a file with CR LF line ends. The lookup reads names in the code page
// the list is made with; a list of lines that is never looked up needs none.
class TStringList {
 public:
  TStringList() : TStringList(kSingleByteCodePage) {}
  // The code page must outlive the list.
  explicit TStringList(const CodePage& codePage) : codePage_(&codePage) {}

  const CodePage& Code() const { return *codePage_; }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::vector<std::string>& Lines() const { return lines_; }

  // Index checks raise "List index out of bounds (%d)".
  const std::string& Get(int index) const;
  void Put(int index, std::string line);
  int Add(std::string line);  // gives the new line's index
  void Insert(int index, std::string line);
  void Clear();

  // The value of the first "name=value" line whose name equals `name` ignoring case; empty when
  // there is none. Goes through an index kept beside the lines, never a scan of the list.
  // The view stays valid until the list changes.
  std::string_view Values(std::string_view name) const;
  // The index of that line; -1 when there is none.
  int IndexOfName(std::string_view name) const;
  // Values as it answered when the list held only its first `count` lines: a list that only
  // grows can be asked as it stood earlier.
  std::string_view ValuesAmongFirst(std::string_view name, int count) const;

  // Replaces the lines with those of the text: CR LF, CR and LF end a line, a final line break adds
  // no empty line, the first NUL byte ends the text.
  void SetText(std::string_view bytes);
  // Every line followed by CR LF.
  std::string Text() const;

 private:
  // The first line of a name, and the size of its name as the line writes it.
  struct NamedLine {
    std::size_t index;
    std::size_t nameSize;
  };
  std::optional<NamedLine> FindName(std::string_view name) const;
  void IndexLine(std::size_t index) const;
  void RebuildIndex() const;
  void Grow() const;

  std::size_t HashOf(std::string_view name) const;

  const CodePage* codePage_;
  std::vector<std::string> lines_;
  // The first line of each name, in an open-addressing table keyed by the hash of the folded
  // name, so that neither a lookup nor an append allocates a key. Lines whose names share a hash
  // sit along one probe run in line order, so the first one whose name compares equal is the first
  // line of that name.
  struct IndexSlot {
    std::size_t hash;
    std::size_t line;  // kEmptySlot where the slot is free
  };
  static constexpr std::size_t kEmptySlot = SIZE_MAX;
  // Built by the first lookup, kept current by appends and rebuilt lazily after any other change,
  // so lists that are never looked up (pages, sources) cost nothing here.
  mutable std::vector<IndexSlot> index_;
  mutable std::size_t indexed_ = 0;
  mutable bool indexValid_ = false;

  static const CodePage kSingleByteCodePage;
};
