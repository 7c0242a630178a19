#include <optional>
#include <string>
#include <vector>

#include "convert/key_text.h"
#include "convert/leafwright.h"
#include "text/byte_string.h"
#include "text/format.h"
#include "text/str_function.h"

namespace {

// What a heading line says once its command is resolved.
struct Heading {
  char Mark = 0;
  std::string TopicName;
  int LevelWidth = 8;
  std::string RawTitle;      // "_" for blanks, as the index record keeps it
  std::string DisplayTitle;  // blanks, as the page and the navigation pane show it
  std::string CommandText;
  std::string Icon;
};

constexpr const char* kSectionTableHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=2 RULES=GROUPS BORDER=1 BORDERCOLOR=0><COLGROUP><COL "
    "WIDTH=8><COL WIDTH=400></COLGROUP><TBODY><TR><TD WIDTH=8 HEIGHT=17 ALIGN=LEFT "
    "BGCOLOR=\"#808090\"><FONT FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\"></FONT></TD><TD WIDTH=400 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#548EBD\"><FONT FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\">";
constexpr const char* kSectionTableTail =
    "</FONT></TD></TR><TR><TD WIDTH=8 HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#808090\"></TD><TD><FONT "
    "SIZE=\"-1\">%s</FONT></TD></TR></TBODY></TABLE><BR>";
constexpr const char* kSubItemTableHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=3 RULES=GROUPS BORDER=1 BORDERCOLOR=\"#808090\"><COLGROUP>"
    "<COL WIDTH=16><COL WIDTH=4><COL WIDTH=400><COL WIDTH=4></COLGROUP><TBODY><TR><TD WIDTH=4 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"><FONT FACE=\"Arial\" SIZE=2 "
    "COLOR=\"#FFFFFF\"></FONT></TD><TD WIDTH=200 ALIGN=LEFT BGCOLOR=\"#548EBD\"><FONT "
    "FACE=\"Arial\" SIZE=2 COLOR=\"#FFFFFF\">";
constexpr const char* kSubItemTableTail =
    "</FONT></TD><TD WIDTH=4 HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"></TD></TR><TR><TD WIDTH=4 "
    "HEIGHT=17 ALIGN=LEFT BGCOLOR=\"#c0c0e0\"></TD><TD><FONT SIZE=\"-1\">%s</FONT></TD><TD "
    "BGCOLOR=\"#c0c0e0\"></TD></TR></TBODY></TABLE><BR>";
constexpr const char* kBoxTableHead =
    "<TABLE FRAME=BOX CELLSPACING=0 COLS=2 RULES=GROUPS BORDER=1 BORDERCOLOR=\"#606070\"><COLGROUP>"
    "<COL WIDTH=";
constexpr const char* kBoxTableTail =
    "><COL WIDTH=*></COLGROUP><TBODY><TR><TD BORDER=0 BGCOLOR=\"#e0e0f0\"></TD><TD "
    "BGCOLOR=\"#8080c0\"><FONT SIZE=\"-1\" FONT COLOR=\"#ffffff\">%s "
    "%s</FONT></TD></TR></TBODY></TABLE><BR>";

constexpr const char* kOpenEntry =
    "<A   ID=\"%d\" ><A HREF=\"Navi.html\">%s</A><A HREF=\"%s#%d\" "
    "target=\"frame2\"><B>%s</B></A><BR>";
constexpr const char* kClosedEntry =
    "<A   ID=\"%d\" ><A HREF=\"%s#%d\">%s</A><A HREF=\"%s#%d\" target=\"frame2\">%s</A><BR>";
constexpr const char* kPlainEntry =
    "<A   ID=\"%d\" >%s<A HREF=\"%s#%d\" target=\"frame2\">%s</A><BR>";
constexpr const char* kSubItemEntry =
    "%s<A HREF=\"%s#%d\" target=\"frame2\"><FONT SIZE=\"-1\">%s</FONT></A><BR>";
constexpr const char* kSectionLink = "<BR><A HREF=\"%s#%d\" target=\"frame2\">%s</A><BR><BR>";

// The first "|" field of the command's caption, when the host gives the command a caption.
std::optional<std::string> CaptionOf(const TStringList& captions, const std::string& commandName) {
  const std::string caption = captions.Values(AsciiLowerCase(commandName));
  if (caption.empty()) return std::nullopt;
  std::string fields[30];
  SplitFields(caption, '|', fields, 29, false);
  return fields[0];
}

// The mark, then "]" for each further level (never the token's last character), then the topic.
void ParseFirstToken(const std::string& token, Heading& heading) {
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
void ResolveCommand(std::string commandName, const TStringList& shortcuts,
                    const TStringList& captions, std::string& title, std::string& commandText) {
  if (commandName.starts_with('&')) commandName.erase(0, 1);
  const std::string code = shortcuts.Values(commandName);
  const std::optional<std::string> caption = CaptionOf(captions, commandName);
  if (code.size() == 6) {
    if (caption) title = *caption;
    const std::string keyText = KeyTextOfShortcutCode(code);
    if (!keyText.empty()) commandText = "(" + keyText + ")";
  } else if (!code.empty()) {
    commandText = "[" + commandName + "]";
  } else {
    title = caption ? *caption : commandName;
  }
}

Heading ParseHeading(const Tokens& tokens, const TStringList& shortcuts,
                     const TStringList& captions) {
  Heading heading;
  ParseFirstToken(tokens[0], heading);
  std::string title = tokens.Count() >= 2 ? tokens[1] : heading.TopicName;
  if (!tokens[2].empty()) {
    ResolveCommand(tokens[2], shortcuts, captions, title, heading.CommandText);
  }
  heading.Icon = tokens[3];
  heading.RawTitle = title;
  ReplaceChar(title, '_', ' ');
  heading.DisplayTitle = title;
  return heading;
}

// The lines a heading adds to its page below "<BR>" and the anchor, by mark.
std::string PageHeadingLine(const Heading& heading, const ScanState& state) {
  const std::vector<FormatArg> titleAndCommand = {heading.DisplayTitle, heading.CommandText};
  switch (heading.Mark) {
    case ':':
      return Format(kSectionTableHead + state.Index1Template + kSectionTableTail, titleAndCommand);
    case '|':
      return Format(kSubItemTableHead + state.Index2Template + kSubItemTableTail, titleAndCommand);
    case ']':
      return Format(kBoxTableHead + IntToStr(heading.LevelWidth) + kBoxTableTail, titleAndCommand);
    case '\\':
      return Format("<FONT SIZE=\"+1\">%s</FONT><HR>", {heading.DisplayTitle});
    default:
      return {};
  }
}

// ":" closes the previous section in NaviLines and opens its own navigation page.
void OpenSection(TLeafwright& converter, ScanState& state, const Heading& heading,
                 const std::string& pageFile, int anchor) {
  if (state.HasSubItems) {
    THTMLKeeper& previous = *converter.CurrentNaviPage();
    previous.NaviInsertAt = converter.NaviLines.Add(state.PendingSubCloseLine);
    previous.Lines.Insert(1, "<BR>");
    previous.Lines.Add("<BR>");
  } else {
    converter.NaviLines.Add(state.PendingNoSubLine);
  }
  const std::string naviFile = Format("navi%d.html", {state.NaviCount});
  converter.AddNaviPage(naviFile);
  const TStringList& definitions = converter.Definitions;
  converter.CurrentNaviPage()->Lines.Add(Format(
      kOpenEntry,
      {state.NaviCount, definitions.Values("sub_open"), pageFile, anchor, heading.DisplayTitle}));
  state.PendingSubCloseLine = Format(
      kClosedEntry, {state.NaviCount, naviFile, state.NaviCount, definitions.Values("sub_close"),
                     pageFile, anchor, heading.DisplayTitle});
  state.PendingNoSubLine = Format(kPlainEntry, {state.NaviCount, definitions.Values("no_sub"),
                                                pageFile, anchor, heading.DisplayTitle});
  ++state.NaviCount;
  state.HasSubItems = false;
}

void AddNavigation(TLeafwright& converter, ScanState& state, const Heading& heading,
                   const std::string& pageFile, int anchor) {
  switch (heading.Mark) {
    case ':':
      OpenSection(converter, state, heading, pageFile, anchor);
      break;
    case '|':
      // A sub-item before the first section has no navigation page to go to.
      if (converter.CurrentNaviPage() == nullptr) break;
      state.HasSubItems = true;
      converter.CurrentNaviPage()->Lines.Add(Format(
          kSubItemEntry,
          {converter.Definitions.Values("sub_item"), pageFile, anchor, heading.DisplayTitle}));
      break;
    case '\\': {
      const std::string link = Format(kSectionLink, {pageFile, anchor, heading.DisplayTitle});
      state.PendingNoSubLine += link;
      state.PendingSubCloseLine += link;
      break;
    }
    default:
      break;
  }
}

}  // namespace

void TLeafwright::HandleHeading(ScanState& state, const Tokens& tokens) {
  const Heading heading = ParseHeading(tokens, Shortcuts, Captions);
  const int anchor = state.HeadingCount;
  // Before the first page marker there is no page to link to: such entries name an empty file.
  const std::string pageFile = CurrentPage() != nullptr ? CurrentPage()->FileName : std::string();
  AddNavigation(*this, state, heading, pageFile, anchor);
  if (state.PageStarted) {
    TStringList& lines = CurrentPage()->Lines;
    lines.Add("<BR>");
    lines.Add(Format("<A   ID=\"%d\" >", {anchor}));
    if (heading.Mark != '*') lines.Add(PageHeadingLine(heading, state));
  }
  if (CurrentPage() != nullptr) {
    IndexEntries.Add(
        Format("%s=%s#%d;%s;%s;%s", {heading.TopicName, pageFile, anchor, heading.RawTitle,
                                     heading.CommandText, heading.Icon}));
  }
  ++state.HeadingCount;
}
