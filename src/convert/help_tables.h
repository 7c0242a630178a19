#pragma once

#include <string>
#include <vector>

#include "text/string_list.h"

// The name=value tables that the scan fills and the inline conversion and the headings look up.
struct HelpTables {
  TStringList Shortcuts;     // command name = the host's six-character shortcut code
  TStringList Captions;      // lower-case command name = the caption the host shows
  TStringList Definitions;   // "!def" name = value
  TStringList Associations;  // the index records of another help ("!associate")
  TStringList IndexEntries;  // topic = page#anchor;title;command text;icon
  // The command names of Captions as the caption files write them, for suggestions.
  std::vector<std::string> CaptionNames;
};
