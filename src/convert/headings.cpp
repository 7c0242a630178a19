/*
 * Turns a heading line's tokens into a Heading, and a Heading into page HTML or an index record.
 * ParseHeading splits the first token into mark, levels and topic, then lets ResolveCommand
 * override the title and fill in the command text from the host's tables. Table sizes passed as
 * `asOf` limit those lookups, so parsing the same line again later gives the same result.
 */
#include "convert/headings.h"

#include <array>
#include <optional>

#include "convert/html_templates.h"
#include "convert/key_text.h"
#include "text/byte_string.h"
#include "text/format.h"
#include "text/str_function.h"

namespace {

// The first "|" field of the command's caption, when the host gives the command a caption.
std::optional<std::string> CaptionOf(const TStringList& captions, int asOf,
                                     const std::string& commandName) {
  // The lookup name is lowered because Captions is keyed by lower-case command names; an empty
  // caption counts as none.
  const std::string_view caption = captions.ValuesAmongFirst(AsciiLowerCase(commandName), asOf);
  if (caption.empty()) return std::nullopt;
  std::array<std::string_view, kFieldSlots> fields;
  SplitFields(caption, '|', fields.data(), kFieldSlots - 1, false, captions.Code());
  return std::string(fields[0]);
}

// The token must not be empty. "|]]Setup" gives mark "|", LevelWidth 8 + 2 * 8 = 24 and topic
// "Setup". The loop needs two bytes left, so "]]]" gives one further level and the topic "]", and
// `start` cannot run past the end.
void ParseFirstToken(std::string_view token, Heading& heading) {
  heading.Mark = token[0];
  std::size_t start = 1;
  while (token.size() - start >= 2 && token[start] == ']') {
    ++start;
    heading.LevelWidth += 8;
  }
  heading.TopicName = token.substr(start);
}

// A command with a six-character shortcut code shows the host's caption and its key; one with
// another code shows its name in brackets; one without a code shows the caption or its own name.
// Tells whether the host's files know the command.
bool ResolveCommand(std::string commandName, const HelpTables& tables,
                    const CommandTablesSize& asOf, std::string& title, std::string& commandText) {
  if (commandName.starts_with('&')) commandName.erase(0, 1);
  const std::string_view code = tables.Shortcuts.ValuesAmongFirst(commandName, asOf.Shortcuts);
  const std::optional<std::string> caption = CaptionOf(tables.Captions, asOf.Captions, commandName);
  // Without a caption the title stays as the heading wrote it, and without a key text the command
  // text stays empty; the command still counts as known.
  if (code.size() == 6) {
    if (caption) title = *caption;
    const std::string keyText = KeyTextOfShortcutCode(std::string(code));
    if (!keyText.empty()) commandText = "(" + keyText + ")";
  } else if (!code.empty()) {
    // The title is left alone here, even when the host has a caption.
    commandText = "[" + commandName + "]";
  } else {
    title = caption ? *caption : commandName;
  }
  return !code.empty() || caption.has_value();
}

}  // namespace

Heading ParseHeading(const Tokens& tokens, const HelpTables& tables,
                     const CommandTablesSize& asOf) {
  Heading heading;
  ParseFirstToken(tokens[0], heading);
  std::string title(tokens.Count() >= 2 ? tokens[1] : heading.TopicName);
  // A heading without a command counts as known, so it gives no cause for a complaint. Otherwise
  // the call may replace `title`, which is why RawTitle and DisplayTitle are taken from it only
  // afterwards.
  heading.CommandKnown = tokens[2].empty() || ResolveCommand(std::string(tokens[2]), tables, asOf,
                                                             title, heading.CommandText);
  heading.Icon = tokens[3];
  // Kept before the replacement: "Save_as" stays so in RawTitle, while DisplayTitle becomes "Save
  // as".
  heading.RawTitle = title;
  ReplaceChar(title, '_', ' ', tables.Code);
  heading.DisplayTitle = title;
  return heading;
}

std::string HeadingHtml(const Heading& heading, const std::string& index1Format,
                        const std::string& index2Format) {
  // Only the boxed form uses LevelWidth, and the large form shows no command text.
  switch (heading.Mark) {
    case ':':
      return SectionHeadingHtml(index1Format, heading.DisplayTitle, heading.CommandText);
    case '|':
      return SubItemHeadingHtml(index2Format, heading.DisplayTitle, heading.CommandText);
    case ']':
      return BoxHeadingHtml(heading.LevelWidth, heading.DisplayTitle, heading.CommandText);
    case '\\':
      return LargeHeadingHtml(heading.DisplayTitle);
    default:
      return {};
  }
}

std::string HeadingHtmlAsIn(std::string_view trimmedLine, const HeadingState& state,
                            const HelpTables& tables) {
  return HeadingHtml(ParseHeading(Tokens(trimmedLine, tables.Code), tables, state.Tables),
                     state.Index1Format, state.Index2Format);
}

// Empty fields keep their semicolons, so positions hold: topic "open" at anchor 3 of "a.htm" with
// title "Open_file" and neither command nor icon gives "open=a.htm#3;Open_file;;".
std::string IndexRecord(const Heading& heading, const std::string& pageFile, int anchor) {
  return Format("%s=%s#%d;%s;%s;%s", {heading.TopicName, pageFile, anchor, heading.RawTitle,
                                      heading.CommandText, heading.Icon});
}
