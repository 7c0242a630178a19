#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ansi_code_page.h"

namespace platform {

// The entries of one INI file as the Windows profile-string service answers for them, read once
// and indexed: the first section of a name wins (a later section of the same name adds nothing),
// the first key of a name within it wins, names compare ignoring ASCII case, and a file that
// starts with a UTF-8 or UTF-16LE byte order mark is turned into the ANSI code page.
class ProfileEntries {
 public:
  ProfileEntries() = default;
  ProfileEntries(std::string_view fileBytes, const CodePage& codePage);

  // The value, trimmed and freed of one pair of enclosing quotes, at most 2047 bytes; the
  // default, trimmed at its end and likewise unquoted, when the section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  // The names of the section's keys, in no order, with ASCII letters in lower case.
  std::vector<std::string> KeyNames(std::string_view section) const;

  bool HasSection(std::string_view section) const;

  // Where the entry that answers for a key stands: its line from 0 (CR, LF and CR LF each end
  // one) and the byte column of its trimmed value; none for a missing section or key.
  struct KeyPlace {
    int Line = 0;
    std::size_t ValueColumn = 0;
  };
  std::optional<KeyPlace> PlaceOf(std::string_view section, std::string_view key) const;
  // The section names as the file spells them, each once.
  const std::vector<std::string>& SectionNames() const { return sectionNames_; }

 private:
  void AddLine(std::string_view line, int number);

  CodePage codePage_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;
  std::vector<std::unordered_map<std::string, std::string>> sections_;
  std::vector<std::unordered_map<std::string, KeyPlace>> places_;  // by section, as sections_
  std::vector<std::string> sectionNames_;
  bool inDuplicateSection_ = false;
};

}  // namespace platform
