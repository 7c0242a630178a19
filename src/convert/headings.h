#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/help_tables.h"
#include "convert/tokens.h"

// What a heading line (":" section, "|" sub-item, "\" large, "]" boxed, "*" anchor only) says once
// its command is resolved against the host's shortcuts and captions.
struct Heading {
  char Mark = 0;
  std::string TopicName;
  // 8 and 8 more for each level; as wide as a token can be long, so no level count overflows it.
  std::size_t LevelWidth = 8;
  std::string RawTitle;      // "_" for blanks, as the index record keeps it
  std::string DisplayTitle;  // blanks, as the page and the navigation pane show it
  std::string CommandText;
  bool CommandKnown = true;  // false for a command that neither the shortcuts nor the captions name
  std::string Icon;
};

// How many lines the host's tables held when a heading was met: the tables only grow, and the first
// line of a name wins, so a command is resolved among that many lines as it was then.
struct CommandTablesSize {
  std::int32_t Shortcuts = INT32_MAX;
  std::int32_t Captions = INT32_MAX;

  bool operator==(const CommandTablesSize&) const = default;
};

// What a heading's table in its page was made with, so that it is made again, byte for byte, when
// its page is linked instead of being held while the index is completed.
struct HeadingState {
  CommandTablesSize Tables;
  std::string Index1Format;
  std::string Index2Format;
};

// The first token is the mark, "]" for each further level (never the token's last character) and
// the topic; then the title, the host command and the icon. Raises the key-code error of
// KeyTextOfShortcutCode.
Heading ParseHeading(const Tokens& tokens, const HelpTables& tables,
                     const CommandTablesSize& asOf = {});

// The line a heading adds to its page below "<BR>" and its anchor; empty for "*". Sections and
// sub-items show their title through the help's "!index1" and "!index2" formats.
std::string HeadingHtml(const Heading& heading, const std::string& index1Format,
                        const std::string& index2Format);

// HeadingHtml of a heading line as it was made in `state`.
std::string HeadingHtmlAsIn(std::string_view trimmedLine, const HeadingState& state,
                            const HelpTables& tables);

// The heading's record in "Index.lst": "topic=page#anchor;title;command text;icon".
std::string IndexRecord(const Heading& heading, const std::string& pageFile, int anchor);
