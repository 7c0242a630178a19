#pragma once

#include <string>
#include <vector>

#include "base/ansi_code_page.h"
#include "platform/profile_entries.h"
#include "text/string_list.h"

// A host's shortcut file as a "!shortcut" line read it, kept for an editor to find a command in.
struct ShortcutFile {
  std::string Path;
  std::string Section;
  platform::ProfileEntries Entries;
};

// The name=value tables that the scan fills and the inline conversion and the headings look up,
// with the code page whose bytes they hold, which must outlive them.
struct HelpTables {
  explicit HelpTables(const CodePage& codePage)
      : Code(codePage),
        Shortcuts(codePage),
        Captions(codePage),
        Definitions(codePage),
        Associations(codePage),
        IndexEntries(codePage) {}

  const CodePage& Code;
  TStringList Shortcuts;     // command name = the host's six-character shortcut code
  TStringList Captions;      // lower-case command name = the caption the host shows
  TStringList Definitions;   // "!def" name = value
  TStringList Associations;  // the index records of another help ("!associate")
  TStringList IndexEntries;  // topic = page#anchor;title;command text;icon
  // The command names of Captions as the caption files write them, for suggestions.
  std::vector<std::string> CaptionNames;
  std::vector<ShortcutFile> ShortcutFiles;
};
