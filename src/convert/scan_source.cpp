#include "convert/scan_source.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "base/error.h"
#include "convert/encoding_check.h"
#include "convert/found_path.h"
#include "convert/headings.h"
#include "convert/host_files.h"
#include "convert/html_templates.h"
#include "convert/suggestions.h"
#include "platform/io_error.h"
#include "platform/profile_entries.h"
#include "text/byte_string.h"
#include "text/double_byte.h"
#include "text/name_numbers.h"
#include "text/str_function.h"

LineKind KindOf(const Tokens& tokens) {
  // A line that is one quoted empty token ("''") has no first byte and counts as text.
  const char first = tokens[0].empty() ? '\0' : tokens[0][0];
  switch (first) {
    case '[':
      return LineKind::PageMarker;
    case '!':
      return LineKind::Directive;
    case '#':
      return LineKind::RawLine;
    case ':':
    case '|':
    case '\\':
    case ']':
    case '*':
      return LineKind::Heading;
    default:
      return LineKind::TextLine;
  }
}

namespace {

// The directives and how many tokens after the name each reads; a line's further tokens are
// ignored.
struct DirectiveForm {
  std::string_view name;
  int values;
};
constexpr DirectiveForm kDirectives[] = {{"index1", 1},    {"index2", 1},   {"main", 0},
                                         {"mainend", 0},   {"shortcut", 2}, {"actionstring", 1},
                                         {"mainframe", 2}, {"autojump", 0}, {"def", 2},
                                         {"include", 1},   {"associate", 2},
                                         {"search", 2}};

const DirectiveForm* DirectiveNamed(std::string_view name) {
  for (const DirectiveForm& form : kDirectives) {
    if (form.name == name) return &form;
  }
  return nullptr;
}

// A page name that is absolute or climbs above the source folder's parent writes outside the help.
bool LeavesTheHelp(const std::string& pageName) {
  if (pageName.starts_with('/') || pageName.starts_with('\\') ||
      (pageName.size() >= 2 && pageName[1] == ':')) {
    return true;
  }
  int depth = 0;
  std::size_t start = 0;
  while (start <= pageName.size()) {
    std::size_t end = pageName.find_first_of("/\\", start);
    if (end == std::string::npos) end = pageName.size();
    const std::string_view part = std::string_view(pageName).substr(start, end - start);
    if (part == "..") {
      if (--depth < -1) return true;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return false;
}

// The first of the mark characters from `start` on that the double-byte test calls single.
// A loop over the few marks: find would call memchr once for every byte of the text.
std::size_t FirstMark(std::string_view text, std::string_view marks, const CodePage& codePage,
                      std::size_t start = 0) {
  const auto isMark = [marks](char c) {
    return std::any_of(marks.begin(), marks.end(), [c](char mark) { return c == mark; });
  };
  for (ByteTypeCursor cursor(text, codePage, start); !cursor.AtEnd(); cursor.Advance()) {
    cursor.SkipSingles(isMark);
    if (cursor.AtEnd()) break;
    if (cursor.IsSingle() && isMark(text[cursor.Index()])) return cursor.Index();
  }
  return std::string_view::npos;
}

// The state of one scan, shared by its branches.
class Scanner {
 public:
  Scanner(const ScanContext& context, SourceReader& reader) : c_(context), reader_(reader) {}

  // Where the trimmed line begins in its source line, for the columns of what it reports.
  void StartLine(std::size_t leadingBlanks) { leadingBlanks_ = leadingBlanks; }

  // What only the whole scan can tell.
  void Finish() {
    if (!c_.Report.Enabled()) return;
    if (lastSectionHasSubItems_) {
      Warn(DiagnosticKind::Navigation, lastSection_,
           "the last ':' section has '|' sub-items: its pane entry waits for a next ':' heading "
           "that never comes, so neither can be reached from the navigation pane");
    } else if (lastSectionHasContent_ && !lastSection_.File.empty()) {
      Warn(DiagnosticKind::Navigation, lastSection_,
           "the last ':' section is not in the navigation pane: its entry waits for a next ':' "
           "heading that never comes (end the help with a ':' heading)");
    }
    CheckSectionMarks();
    for (const OtherFrame& frame : otherFrames_) CheckOtherFrame(frame);
    CheckSequenceEnd();
    for (const TitleMarkup& title : titleMarkups_) CheckTitleMarkup(title);
    encoding_.Finish();
  }

  void HandleLine(std::string_view trimmedLine) {
    line_ = trimmedLine;
    const Tokens tokens(trimmedLine, c_.Tables.Code);
    switch (KindOf(tokens)) {
      case LineKind::PageMarker:
        HandlePageMarker(tokens);
        break;
      case LineKind::Directive:
        HandleDirective(tokens);
        break;
      case LineKind::RawLine:
        HandleRawLine(trimmedLine);
        break;
      case LineKind::Heading:
        HandleHeading(tokens);
        break;
      case LineKind::TextLine:
        HandleTextLine(trimmedLine);
        break;
    }
    markedFirstLine_ = false;
  }

  int HeadingCount() const { return headingCount_; }

  // The source starts with a byte-order mark, which is reported: its first line is lost to it.
  void StartsWithMark() { markedFirstLine_ = true; }

  // A file of the help, read for the first time.
  void CheckEncoding(std::string_view bytes, const std::string& path) {
    if (c_.Report.Enabled()) encoding_.Check(bytes, path);
  }

 private:
  // The place of the trimmed line's byte at `offset`.
  SourcePlace Place(std::size_t offset = 0) const {
    return {reader_.CurrentFile(), reader_.CurrentLine(),
            static_cast<int>(leadingBlanks_ + offset + 1)};
  }

  // The origin of a written line made by the trimmed line's byte at `offset`, whose first
  // `verbatim` bytes stand as the source writes them from there.
  LineOrigin Origin(std::size_t offset = 0, std::size_t verbatim = 0, bool quiet = false) {
    const std::string& file = reader_.CurrentFile();
    if (file != originFileName_) {
      originFileName_ = file;
      originFile_ = static_cast<std::uint32_t>(c_.SourceFiles.Add(file));
    }
    return {originFile_, reader_.CurrentLine(), static_cast<int>(leadingBlanks_ + offset + 1),
            static_cast<std::uint16_t>(std::min<std::size_t>(verbatim, UINT16_MAX)),
            quiet || pageLeavesTheHelp_};
  }

  // Every page line goes through here, its origin along with it when warnings are on.
  void AddPageLine(HelpPage& page, std::string_view line, const LineOrigin& origin) {
    page.Lines.Add(line);
    if (c_.Report.Enabled()) page.Origins.push_back(origin);
  }

  // The line being handled, as the checks of what pages show know it; on the current page.
  InlineChecks::TextLine TextLineHere() const {
    const HelpPage& page = *c_.Pages.Current();
    return {
        reader_.CurrentFile(), reader_.CurrentLine(), static_cast<int>(leadingBlanks_ + 1),
        c_.OutputFolder,       page.FileName,         static_cast<int>(c_.Pages.Pages.size()) - 1,
        page.Lines.Count()};
  }

  // The column of a token in the trimmed line, from 0; an empty token between two blanks has
  // one too.
  std::size_t OffsetOf(std::string_view token) const {
    return token.data() == nullptr ? 0 : static_cast<std::size_t>(token.data() - line_.data());
  }

  // The first word from the token `index` on: two blanks in a row make an empty token between.
  static std::string_view FirstWord(const Tokens& tokens, int index) {
    for (; index < tokens.Count(); ++index) {
      if (!tokens[index].empty()) return tokens[index];
    }
    return {};
  }

  // `replaced`: where the name stands that the suggestion would take the place of.
  void Warn(DiagnosticKind kind, SourcePlace place, std::string message,
            std::string suggestion = {}, SourcePlace replaced = {}) {
    Diagnostic warning{std::move(place),
                       Severity::Warning,
                       kind,
                       std::move(message),
                       std::move(suggestion),
                       {},
                       {}};
    if (!warning.Suggestion.empty()) warning.Replaced = std::move(replaced);
    c_.Report.Report(std::move(warning));
  }

  // The place of a token of the line being handled, all of it.
  SourcePlace PlaceOf(std::string_view token) const {
    SourcePlace place = Place(OffsetOf(token));
    place.Length = static_cast<int>(token.size());
    return place;
  }

  // Lines and directives above the first page marker belong to no page.
  // A view: most lines are on a page, and a string made for each would cost more than the line.
  bool OutsidePage(std::string_view what) {
    if (c_.Pages.Current() != nullptr) return false;
    if (c_.Report.Enabled() && !markedFirstLine_) {
      Warn(DiagnosticKind::OutsidePage, Place(), std::string(what));
    }
    return true;
  }

  void HandlePageMarker(const Tokens& tokens) {
    std::string name(tokens[0].substr(1));
    // "[" alone names its page like "[]": an untitled page numbered by the markers before it.
    if (name.empty() || name[0] == ']') name = "Untitled-" + IntToStr(untitledCount_) + ".html";
    ++untitledCount_;
    pageLeavesTheHelp_ = false;
    if (c_.Report.Enabled()) {
      CheckPageName(name);
      CheckPageMarkerWords(tokens, name);
    }
    c_.Pages.Add(std::move(name));
  }

  void CheckPageMarkerWords(const Tokens& tokens, const std::string& name) {
    if (name.size() > 1 && name.back() == ']') {
      Warn(DiagnosticKind::StrayMarkup, Place(tokens[0].size() - 1),
           "the page name keeps the ']': the page is written as '" + name +
               "'; a page marker has no closing bracket");
    }
    const std::string_view word = FirstWord(tokens, 1);
    if (word.empty()) return;
    const std::size_t extra = OffsetOf(word);
    Warn(DiagnosticKind::SplitWords, Place(extra),
         "the page name ends at the blank: '" + std::string(line_.substr(extra)) +
             "' is ignored and the page is written as '" + name + "'; a page name holds no blank");
  }

  void CheckPageName(const std::string& name) {
    // Its links are relative to a folder outside the help: they are not checked.
    pageLeavesTheHelp_ = LeavesTheHelp(name);
    if (pageLeavesTheHelp_) {
      Warn(DiagnosticKind::Path, Place(),
           "page '" + name +
               "' lies outside the help: its path is absolute or climbs above the "
               "source folder's parent");
    }
    const auto [first, isNew] = pagePlaces_.try_emplace(name, Place());
    const auto [sameLetters, isNewLetters] =
        pageLetterPlaces_.try_emplace(AsciiLowerCase(name), name);
    if (isNew && !isNewLetters) {
      c_.Report.Report({Place(),
                        Severity::Warning,
                        DiagnosticKind::DuplicatePage,
                        "page '" + name + "' differs from page '" + sameLetters->second +
                            "' only in letter case: on Windows it replaces the earlier one",
                        {},
                        pagePlaces_.at(sameLetters->second),
                        "first named here"});
      return;
    }
    if (isNew) return;
    c_.Report.Report({Place(),
                      Severity::Warning,
                      DiagnosticKind::DuplicatePage,
                      "page '" + name + "' is named again: this page replaces the earlier one",
                      {},
                      first->second,
                      "first named here"});
  }

  void HandleRawLine(std::string_view trimmedLine) {
    const std::string_view rest = trimmedLine.substr(1);
    if (!rest.empty() && rest[0] == '#') {
      if (c_.Report.Enabled()) {
        const LineOrigin origin = Origin(2, rest.size() - 1);
        c_.Navigation.AddLine(std::string(rest.substr(1)), &origin);
      } else {
        c_.Navigation.AddLine(std::string(rest.substr(1)));
      }
      return;
    }
    // Not content of its section: a help ends with the lines that close its HTML.
    if (OutsidePage("raw line above the first page marker: it is lost")) return;
    if (c_.Report.Enabled()) CheckRawLineImages(trimmedLine);
    // The page keeps the "#": the second conversion takes it off and leaves the rest as it stands.
    AddPageLine(*c_.Pages.Current(), trimmedLine,
                c_.Report.Enabled() ? Origin(1, rest.size()) : LineOrigin());
  }

  void HandleTextLine(std::string_view trimmedLine) {
    HelpPage* page = c_.Pages.Current();
    // Converted before the page test: the running number advances for dropped lines too.
    std::string converted = page != nullptr && c_.Report.Enabled()
                                ? c_.Checks.FirstConversion(c_.Inline, trimmedLine, TextLineHere())
                                : c_.Inline.FirstConversion(trimmedLine);
    if (OutsidePage("text line above the first page marker: it is lost")) return;
    lastSectionHasContent_ = true;
    // The page line stands as the source writes it up to the first mark.
    AddPageLine(*page, std::move(converted),
                c_.Report.Enabled() ? Origin(0, VerbatimPart(trimmedLine)) : LineOrigin());
  }

  // How much of a text line its page line writes as the source does: up to the first mark. Only
  // a link's value is placed by it, and a line without "=" writes none there.
  std::size_t VerbatimPart(std::string_view trimmedLine) const {
    if (trimmedLine.find('=') == std::string_view::npos) return 0;
    return std::min(FirstMark(trimmedLine, "%@$", c_.Tables.Code), trimmedLine.size());
  }

  void HandleHeading(const Tokens& tokens) {
    const Heading heading = ParseHeading(tokens, c_.Tables);
    if (c_.Report.Enabled()) CheckHeading(tokens, heading);
    const int anchor = headingCount_;
    HelpPage* page = c_.Pages.Current();
    // Before the first page marker there is no page to link to: such entries name an empty file.
    const std::string pageFile = page != nullptr ? page->FileName : std::string();
    const NaviTarget target{pageFile, anchor, heading.DisplayTitle};
    // A heading above the first page marker is reported: its entry links to no page.
    const LineOrigin origin = c_.Report.Enabled() ? Origin(0, 0, page == nullptr) : LineOrigin();
    const LineOrigin* entryOrigin = c_.Report.Enabled() ? &origin : nullptr;
    switch (heading.Mark) {
      case ':':
        c_.Navigation.OpenSection(target, entryOrigin);
        break;
      case '|':
        c_.Navigation.AddSubItem(target, entryOrigin);
        break;
      case '\\':
        c_.Navigation.AddLargeHeading(target, entryOrigin);
        break;
      default:
        break;
    }
    if (page != nullptr) {
      AddPageLine(*page, "<BR>", origin);
      AddPageLine(*page, AnchorHtml(anchor), origin);
      if (heading.Mark != '*') {
        LineOrigin tableOrigin = origin;
        tableOrigin.NoLinksOrAnchors = !MayHoldAttributes(heading);
        AddHeadingTable(*page, heading, tableOrigin);
      }
      c_.Tables.IndexEntries.Add(IndexRecord(heading, pageFile, anchor));
    }
    ++headingCount_;
  }

  // A heading's table is the larger part of a page: the page holds the heading's line instead, and
  // what the table is made with, to make it again when the page is linked.
  void AddHeadingTable(HelpPage& page, const Heading& heading, const LineOrigin& origin) {
    TryFormatOnce(heading);
    const CommandTablesSize sizes{c_.Tables.Shortcuts.Count(), c_.Tables.Captions.Count()};
    std::vector<HeadingState>& states = c_.Pages.HeadingStates;
    // Compared in place: most headings share the last state, which a copy would cost each.
    if (states.empty() || !(states.back().Tables == sizes) ||
        states.back().Index1Format != index1Format_ ||
        states.back().Index2Format != index2Format_) {
      states.push_back({sizes, index1Format_, index2Format_});
    }
    page.Headings.push_back({page.Lines.Count(), static_cast<std::uint32_t>(states.size() - 1)});
    AddPageLine(page, line_, origin);
  }

  // A help's format that makes no table ends the scan at the first heading that uses it. Whether it
  // makes one depends on the format alone, the title and command text being its arguments, so each
  // format is tried once, with the first heading that uses it.
  void TryFormatOnce(const Heading& heading) {
    if (heading.Mark != ':' && heading.Mark != '|') return;
    const std::string& format = heading.Mark == ':' ? index1Format_ : index2Format_;
    std::optional<std::string>& tried = heading.Mark == ':' ? triedIndex1_ : triedIndex2_;
    if (tried == format) return;
    HeadingHtml(heading, index1Format_, index2Format_);
    tried = format;
  }

  // The tables of headings hold no attribute of a link or an anchor: only the title, the command's
  // text and the help's format for the heading can bring one, or a mark that the linking pass
  // turns into one.
  bool MayHoldAttributes(const Heading& heading) const {
    const auto may = [](std::string_view part) {
      return std::any_of(part.begin(), part.end(),
                         [](char c) { return c == '=' || c == '%' || c == '@'; });
    };
    const std::string_view format = heading.Mark == ':'   ? index1Format_
                                    : heading.Mark == '|' ? index2Format_
                                                          : std::string_view();
    return may(heading.DisplayTitle) || may(heading.CommandText) ||
           FormatMayWriteAttributes(format);
  }

  // A format's "%s" is where a text goes; any other "%" may write a mark of its own.
  static bool FormatMayWriteAttributes(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
      if (format[i] == '=' || format[i] == '@') return true;
      if (format[i] != '%') continue;
      if (i + 1 == format.size() || format[i + 1] != 's') return true;
      ++i;
    }
    return false;
  }

  void CheckHeading(const Tokens& tokens, const Heading& heading) {
    const bool inPane = heading.Mark == ':' || heading.Mark == '\\';
    if (OutsidePage(inPane ? "heading above the first page marker: its text and index record are "
                             "lost, but the navigation pane shows an entry for it that leads "
                             "nowhere"
                           : "heading above the first page marker: its text and index record "
                             "are lost")) {
      return;
    }
    if (heading.Mark == ':') {
      lastSection_ = Place();
      lastSectionHasSubItems_ = false;
      lastSectionHasContent_ = false;
      // The section's entries take the marks as they stand at its heading.
      lastSectionMarks_ = MissingSectionMarks();
    } else if (heading.Mark == '|' && !lastSection_.File.empty()) {
      lastSectionHasSubItems_ = true;
      if (firstSubItems_.File.empty()) {
        firstSubItems_ = lastSection_;
        firstSubItemsMarks_ = lastSectionMarks_;
      }
    } else {
      lastSectionHasContent_ = true;
    }
    if (!CheckHeadingWords(tokens, heading)) {
      if (!heading.CommandKnown) ReportUnknownCommand(tokens[2]);
      if (!heading.Icon.empty())
        c_.Checks.HeadingIcon(heading.Icon, OffsetOf(tokens[3]), TextLineHere());
    }
    const std::string_view title = tokens.Count() >= 2 ? tokens[1] : std::string_view();
    const std::size_t mark = FirstMark(title, "%@$", c_.Tables.Code);
    if (mark != std::string_view::npos) {
      titleMarkups_.push_back({Place(OffsetOf(title) + mark), std::string(title)});
    }
    // The index holds a record of every heading above this one, in order, the first of a name
    // winning its lookup as it does for references.
    const int first = c_.Tables.IndexEntries.IndexOfName(heading.TopicName);
    headingPlaces_.push_back({headingFiles_.Add(reader_.CurrentFile()), reader_.CurrentLine(),
                              static_cast<int>(leadingBlanks_ + 1)});
    // No reference names the empty topic of a closing ':' heading.
    if (first < 0 || heading.TopicName.empty()) return;
    const HeadingPlace& earlier = headingPlaces_[static_cast<std::size_t>(first)];
    c_.Report.Report({Place(),
                      Severity::Warning,
                      DiagnosticKind::DuplicateTopic,
                      "topic '" + heading.TopicName +
                          "' is taken: every reference leads to the first heading of that name",
                      {},
                      {std::string(headingFiles_.Name(earlier.file)), earlier.line, earlier.column},
                      "first defined here"});
  }

  // A heading's words are its fields: a blank after the mark leaves the topic empty, and the
  // words of a title with blanks become its command and icon. True when the fields are misread,
  // so that the command and the icon are not reported as well.
  bool CheckHeadingWords(const Tokens& tokens, const Heading& heading) {
    const std::string_view first = tokens[0];
    if (heading.TopicName.empty() && tokens.Count() >= 2) {
      Warn(DiagnosticKind::SplitWords, Place(first.size()),
           "a blank after '" + std::string(first) +
               "' leaves the topic empty: " + FieldsRead(tokens, 1) + "; write '" +
               std::string(first) + std::string(tokens[1]) + "'");
      return true;
    }
    const bool titleSplit =
        !heading.CommandKnown && CommandNamesClosest(tokens[2]).empty() &&
        (tokens.Count() > 4 || (!tokens[3].empty() && tokens[3].find('.') == std::string::npos));
    if (titleSplit) {
      std::string joined(tokens[1]);
      for (int i = 2; i < tokens.Count(); ++i) {
        if (!tokens[i].empty()) joined.append("_").append(tokens[i]);
      }
      Warn(DiagnosticKind::SplitWords, Place(OffsetOf(tokens[2])),
           "the heading's title ends at the blank: " + FieldsRead(tokens, 2) +
               "; write the title with underscores for blanks: '" + joined + "'");
      return true;
    }
    if (const std::string_view extra = FirstWord(tokens, 4); !extra.empty()) {
      Warn(DiagnosticKind::SplitWords, Place(OffsetOf(extra)),
           "a heading reads its topic, title, command and icon: '" +
               std::string(line_.substr(OffsetOf(extra))) + "' is ignored");
    }
    return false;
  }

  // "'Layers' is read as the title and 'and' as the command", from the token `from` on.
  static std::string FieldsRead(const Tokens& tokens, int from) {
    static constexpr const char* kFields[] = {"the topic", "the title", "the command", "the icon"};
    std::string read;
    for (int i = from; i < std::min(tokens.Count(), 4); ++i) {
      if (!read.empty()) read += i + 1 == std::min(tokens.Count(), 4) ? " and " : ", ";
      read.append("'").append(tokens[i]).append("' as ").append(kFields[i]);
    }
    if (tokens.Count() > 4) read += " (the rest is ignored)";
    return read.insert(read.find(" as "), " is read");
  }

  std::string CommandNamesClosest(std::string_view token) {
    const std::string command(token.starts_with('&') ? token.substr(1) : token);
    const TStringList& captions = c_.Tables.Captions;
    // The tables grow only by directives, so the candidates are gathered again only then.
    const std::size_t tableSize = c_.Tables.Shortcuts.Lines().size() + captions.Lines().size();
    if (!commands_ || commandsTableSize_ != tableSize) {
      commands_ = std::make_unique<Suggestions>(c_.Tables.Code);
      commandsTableSize_ = tableSize;
      commands_->AddNamesOf(c_.Tables.Shortcuts);
      for (const std::string& command : c_.Tables.CaptionNames) commands_->Add(command);
    }
    return commands_->Closest(command);
  }

  void ReportUnknownCommand(std::string_view token) {
    const std::string command(token.starts_with('&') ? token.substr(1) : token);
    Warn(DiagnosticKind::HostFile, Place(),
         "command '" + command + "' is in neither the shortcut section nor the caption file",
         CommandNamesClosest(token), PlaceOf(token.substr(token.size() - command.size())));
  }

  // Images that a "#" line shows from the image folder, as the attribute values name them.
  void CheckRawLineImages(std::string_view trimmedLine) {
    static constexpr std::string_view kImageFolder = "../HelpImg/";
    for (std::size_t at = trimmedLine.find(kImageFolder); at != std::string_view::npos;
         at = trimmedLine.find(kImageFolder, at + 1)) {
      if (at == 0 || (trimmedLine[at - 1] != '"' && trimmedLine[at - 1] != '\'')) continue;
      const std::size_t start = at + kImageFolder.size();
      const std::size_t end = trimmedLine.find(trimmedLine[at - 1], start);
      if (end == std::string_view::npos || end == start) continue;
      c_.Checks.RawLineImage(trimmedLine.substr(start, end - start), at, TextLineHere());
    }
  }

  // The pane's expanders are links whose text the help defines; without it they are empty.
  void CheckSectionMarks() {
    if (firstSubItems_.File.empty()) return;
    const std::vector<std::string> missing = MissingSectionMarks();
    if (!missing.empty()) {
      Warn(DiagnosticKind::Navigation, firstSubItems_,
           "sections have '|' sub-items but " + Listed(missing) +
               " not defined: the pane's expanders are empty links (the pane's marks are "
               "'!def sub_open', 'sub_close', 'no_sub' and 'sub_item')");
    } else if (!firstSubItemsMarks_.empty()) {
      Warn(DiagnosticKind::Navigation, firstSubItems_,
           "this section has '|' sub-items but " + Listed(firstSubItemsMarks_) +
               " defined only below its heading: its expander is an empty link (a section "
               "takes the pane's marks defined above it); define them above the first ':' "
               "heading");
    }
  }

  // The first definition of a name wins every lookup: a later one with another value does nothing.
  void CheckDefinition(std::string_view name, std::string_view value) {
    const auto [first, isNew] = definitionPlaces_.try_emplace(AsciiLowerCase(name), Place());
    if (isNew) return;
    const std::string_view kept = c_.Tables.Definitions.Values(name);
    if (kept == value) return;
    c_.Report.Report({Place(OffsetOf(value)),
                      Severity::Warning,
                      DiagnosticKind::DuplicateDefinition,
                      "'" + std::string(name) + "' is defined again: the first definition, '" +
                          std::string(kept) + "', wins every lookup, and this one has no effect",
                      {},
                      first->second,
                      "first defined here"});
  }

  // Only the last "!main" counts: an earlier one is moved without a word otherwise.
  void CheckSecondMain(const HelpPage& page) {
    const SequenceMark here{Place(), c_.Pages.Pages.size()};
    if (main_.page != 0 && c_.Pages.MainPage != page.FileName) {
      c_.Report.Report({Place(),
                        Severity::Warning,
                        DiagnosticKind::Sequence,
                        "a second '!main': the reading sequence now starts at page '" +
                            page.FileName + "', not at page '" + c_.Pages.MainPage +
                            "' (only the last '!main' counts)",
                        {},
                        main_.place,
                        "the earlier '!main'"});
    }
    main_ = here;
  }

  // A "!mainend" above the page of "!main" has no effect: the sequence runs to the last page.
  void CheckSequenceEnd() {
    if (mainEnd_.page == 0 || main_.page == 0 || mainEnd_.page >= main_.page) return;
    Warn(DiagnosticKind::Sequence, mainEnd_.place,
         "'!mainend' stands on a page before the page of '!main', '" + c_.Pages.MainPage +
             "': it has no effect, and the reading sequence runs to the last page");
  }

  // The frame page that this run does not write is checked as the run that writes it would:
  // a page of the help or a file beside the frame page.
  struct OtherFrame {
    SourcePlace place;
    std::string target;
    std::string framePage;
  };

  void CheckOtherFrame(const OtherFrame& frame) {
    const std::string target = frame.target.substr(0, frame.target.find('#'));
    if (target.empty() || target.find(':') != std::string::npos) return;
    const std::string path = FolderPart(frame.framePage, c_.Tables.Code) + target;
    Suggestions pages(c_.Tables.Code);
    for (const auto& page : c_.Pages.Pages) {
      if (page->FileName == path) return;
      pages.Add(page->FileName);
    }
    if (c_.Files.FileExists(c_.OutputFolder + path)) return;
    Warn(DiagnosticKind::Link, frame.place,
         "'!mainframe' names page '" + target + "', which is neither written nor on disk (" +
             (c_.StartTopic.empty() ? "the frame shown when the help is opened for a topic"
                                    : "the frame shown when the help is opened") +
             ")",
         pages.Closest(path));
  }

  // The expanders' marks that are not defined so far, quoted.
  std::vector<std::string> MissingSectionMarks() const {
    std::vector<std::string> missing;
    for (const char* mark : {"sub_open", "sub_close"}) {
      if (c_.Tables.Definitions.Values(mark).empty())
        missing.push_back(std::string("'") + mark + "'");
    }
    return missing;
  }

  // "'sub_open' and 'sub_close' are", "'sub_open' is".
  static std::string Listed(const std::vector<std::string>& marks) {
    return marks.size() == 2 ? marks[0] + " and " + marks[1] + " are" : marks[0] + " is";
  }

  struct TitleMarkup {
    SourcePlace place;  // of its first mark
    std::string title;
  };

  // A title's markup is converted on its page, but the pane and "Index.lst" show it as written:
  // one warning for the heading, naming what stays unresolved when a name does.
  void CheckTitleMarkup(const TitleMarkup& heading) {
    const std::string& title = heading.title;
    for (std::size_t open = FirstMark(title, "%@", c_.Tables.Code); open != std::string::npos;) {
      const std::size_t close =
          FirstMark(title, std::string_view(&title[open], 1), c_.Tables.Code, open + 1);
      if (close == std::string::npos) break;
      const std::string name = title.substr(open + 1, close - open - 1);
      if (!name.empty() && !IsResolved(title[open], name)) {
        // The heading's place is that of the title's first mark.
        SourcePlace named = heading.place;
        named.Column += static_cast<int>(open + 1 - FirstMark(title, "%@$", c_.Tables.Code));
        named.Length = static_cast<int>(name.size());
        Warn(DiagnosticKind::HeadingMarkup, heading.place,
             std::string("unresolved ") + (title[open] == '@' ? "variable" : "reference") + " '" +
                 title.substr(open, close - open + 1) +
                 "' in a heading's title, which the navigation pane and the index show as written",
             ClosestName(title[open], name), std::move(named));
        return;
      }
      open = FirstMark(title, "%@", c_.Tables.Code, close + 1);
    }
    Warn(DiagnosticKind::HeadingMarkup, heading.place,
         "heading title '" + title +
             "' holds markup: its page converts it, but the navigation pane and the index show "
             "it as written");
  }

  bool IsResolved(char mark, std::string_view name) const {
    const HelpTables& tables = c_.Tables;
    if (mark == '@') return name.starts_with('#') || !tables.Definitions.Values(name).empty();
    if (name.starts_with('#') || name.starts_with('@')) name.remove_prefix(1);
    if (name.starts_with('+')) name.remove_prefix(1);
    return !tables.IndexEntries.Values(name).empty() || !tables.Associations.Values(name).empty() ||
           !tables.Captions.Values(name).empty();
  }

  std::string ClosestName(char mark, std::string_view name) const {
    Suggestions names(c_.Tables.Code);
    if (mark == '@') {
      names.AddNamesOf(c_.Tables.Definitions);
    } else {
      names.AddNamesOf(c_.Tables.IndexEntries);
      names.AddNamesOf(c_.Tables.Associations);
    }
    return names.Closest(name);
  }

  void CheckDirectiveName(const std::string& name, std::string_view written) {
    if (DirectiveNamed(name) != nullptr) return;
    Suggestions directives(c_.Tables.Code);
    for (const DirectiveForm& form : kDirectives) directives.Add(form.name);
    Warn(DiagnosticKind::Directive, Place(), "unknown directive '!" + name + "'",
         directives.Closest(name), PlaceOf(written));
  }

  // Tokens after the ones a directive reads are lost: a value with a blank, or a name split in two.
  void CheckDirectiveWords(const DirectiveForm& form, const Tokens& tokens) {
    CheckUnclosedApostrophe(tokens);
    const std::string_view extra = FirstWord(tokens, form.values + 1);
    if (extra.empty()) return;
    const std::string directive = "'!" + std::string(form.name) + "'";
    if (form.values == 0) {
      const std::string joined = std::string(form.name) + AsciiLowerCase(extra);
      Warn(DiagnosticKind::SplitWords, Place(OffsetOf(extra)),
           directive + " takes no value: '" + std::string(line_.substr(OffsetOf(extra))) +
               "' is ignored",
           DirectiveNamed(joined) != nullptr ? "!" + joined : std::string());
      return;
    }
    const std::string_view value = Trim(line_.substr(OffsetOf(tokens[form.values])));
    Warn(DiagnosticKind::SplitWords, Place(OffsetOf(extra)),
         directive + " reads " + (form.values == 1 ? "one value" : "two values") + ": '" +
             std::string(line_.substr(OffsetOf(extra))) +
             "' is ignored; a value with blanks is the line's last word, in apostrophes: '" +
             std::string(line_.substr(0, OffsetOf(tokens[form.values]))) + "'" +
             std::string(value) + "''");
  }

  // Only the last token loses its apostrophes, and with the opening one goes its last byte.
  void CheckUnclosedApostrophe(const Tokens& tokens) {
    const std::string_view last = tokens[tokens.Count() - 1];
    const std::size_t start = OffsetOf(last);
    if (tokens.Count() < 2 || last.empty() || start == 0 || line_[start - 1] != '\'' ||
        line_.back() == '\'') {
      return;
    }
    Warn(DiagnosticKind::StrayMarkup, Place(start - 1),
         "the apostrophe is never closed: the value is read without it and without its last "
         "character '" +
             std::string(1, line_.back()) + "'; end the value with an apostrophe");
  }

  // The host's shortcut file is read and parsed once, for the check and the table. Its INI reader
  // treats a file it cannot read as an empty one; the run's code page, not the locale's, applies.
  void LoadShortcuts(const Tokens& tokens) {
    const std::string path = NamedFile(c_.ProgramFolder, tokens[1]);
    const platform::FileContent content = c_.Files.ReadFile(path);
    const ShortcutFile& file = c_.Tables.ShortcutFiles.emplace_back(ShortcutFile{
        path, std::string(tokens[2]), platform::ProfileEntries(content.Bytes, c_.Tables.Code)});
    if (c_.Report.Enabled()) {
      if (content.WasRead()) encoding_.HostFile(content.Bytes);
      CheckShortcuts(content.WasRead(), file.Entries, std::string(tokens[1]), file.Section,
                     PlaceOf(tokens[2]));
    }
    Append(c_.Tables.Shortcuts, ReadShortcuts(file.Entries, file.Section, c_.Tables.Code));
  }

  void CheckShortcuts(bool read, const platform::ProfileEntries& entries, const std::string& file,
                      const std::string& section, const SourcePlace& sectionPlace) {
    if (!read) {
      Warn(DiagnosticKind::HostFile, Place(), "shortcut file '" + file + "' cannot be read");
      return;
    }
    if (!entries.HasSection(section)) {
      Suggestions sections(c_.Tables.Code);
      for (const std::string& known : entries.SectionNames()) sections.Add(known);
      Warn(DiagnosticKind::HostFile, Place(),
           "no section '[" + section + "]' in shortcut file '" + file + "'",
           sections.Closest(section), sectionPlace);
    } else if (entries.ReadString(section, "Count", "").empty()) {
      Warn(DiagnosticKind::HostFile, Place(),
           "section '[" + section + "]' of '" + file + "' has no 'Count': it gives no shortcuts");
    }
  }

  void CheckCaptions(std::string_view bytes, const std::string& file) {
    encoding_.HostFile(bytes);
    if (bytes.find('\n') != std::string::npos && bytes.find('\r') == std::string::npos) {
      Warn(DiagnosticKind::HostFile, Place(),
           "caption file '" + file +
               "' ends its lines with LF alone: it is read as one line, so "
               "no caption is found");
    }
  }

  void CheckStartTopic() {
    Suggestions topics(c_.Tables.Code);
    topics.AddNamesOf(c_.Tables.IndexEntries);
    Warn(DiagnosticKind::StartTopic, Place(),
         "start topic '" + c_.StartTopic +
             "' has no heading above '!autojump': the address is the "
             "bare topic name",
         topics.Closest(c_.StartTopic));
  }

  // What the directive will do with its tokens, before it does it.
  void CheckDirective(const std::string& name, const Tokens& tokens) {
    CheckDirectiveName(name, tokens[0].substr(1));
    if (const DirectiveForm* form = DirectiveNamed(name)) CheckDirectiveWords(*form, tokens);
    if (name == "main" || name == "mainend" || name == "mainframe" || name == "autojump") {
      if (OutsidePage("'!" + name + "' above the first page marker does nothing")) return;
    }
    if (name == "autojump" && StartTopicUnknown()) {
      CheckStartTopic();
    }
  }

  void HandleDirective(const Tokens& tokens) {
    const std::string name = AsciiLowerCase(tokens[0].substr(1));
    if (c_.Report.Enabled()) CheckDirective(name, tokens);
    HelpPage* page = c_.Pages.Current();
    HelpTables& tables = c_.Tables;
    if (name == "index1") {
      index1Format_ = tokens[1];
    } else if (name == "index2") {
      index2Format_ = tokens[1];
    } else if (name == "main") {
      if (page != nullptr) {
        if (c_.Report.Enabled()) CheckSecondMain(*page);
        c_.Pages.MainPage = page->FileName;
      }
    } else if (name == "mainend") {
      if (page != nullptr) {
        c_.Pages.MainEndPage = page->FileName;
        mainEnd_ = {Place(), c_.Pages.Pages.size()};
      }
    } else if (name == "shortcut") {
      LoadShortcuts(tokens);
    } else if (name == "actionstring") {
      const std::string path = NamedFile(c_.ProgramFolder, tokens[1]);
      const std::string bytes = ReadCaptionFile(path, std::string(tokens[1]));
      Append(tables.Captions, ReadCaptions(bytes, tables.Code, &tables.CaptionNames));
      if (c_.Report.Enabled()) CheckCaptions(bytes, std::string(tokens[1]));
    } else if (name == "mainframe") {
      // The frame page shows the second token normally and the third when the program was
      // started for a topic.
      const std::string_view frame = c_.StartTopic.empty() ? tokens[1] : tokens[2];
      const std::string_view other = c_.StartTopic.empty() ? tokens[2] : tokens[1];
      if (c_.Report.Enabled() && page != nullptr && !other.empty()) {
        otherFrames_.push_back({Place(OffsetOf(other)), std::string(other), page->FileName});
      }
      if (page != nullptr) {
        AddPageLine(*page, FrameHtml(std::string(frame)),
                    c_.Report.Enabled() ? Origin(OffsetOf(frame)) : LineOrigin());
      }
    } else if (name == "autojump") {
      // A start topic without a heading is reported: the bare topic it leads to is no file.
      if (page != nullptr) {
        AddPageLine(*page, RefreshHtml(StartTopicAddress()),
                    c_.Report.Enabled() ? Origin(0, 0, StartTopicUnknown()) : LineOrigin());
      }
    } else if (name == "def") {
      if (c_.Report.Enabled()) CheckDefinition(tokens[1], tokens[2]);
      tables.Definitions.Add(std::string(tokens[1]) + "=" + std::string(tokens[2]));
    } else if (name == "include") {
      const std::string path = NamedFile(c_.OutputFolder, tokens[1]);
      try {
        if (const std::optional<std::string_view> bytes = reader_.Include(path)) {
          CheckEncoding(*bytes, path);
        }
      } catch (LeafwrightError& error) {
        if (!c_.Files.FileExists(path)) error.SetNote(NearFileNote(path));
        throw;
      }
    } else if (name == "associate") {
      const std::string path = NamedFile(c_.OutputFolder, tokens[1]);
      try {
        tables.Associations = LoadAssociations(c_.Files, path, std::string(tokens[2]), tables.Code);
      } catch (LeafwrightError& error) {
        if (!c_.Files.FileExists(path)) {
          error.SetNote(
              "'!associate' reads the index that the other help's conversion writes: "
              "convert that help first (name its source before this one)");
        }
        throw;
      }
    } else if (name == "search") {
      c_.Pages.Search = {std::string(tokens[1]), std::string(tokens[2]), Place()};
    }
  }

  // The file a directive names in a folder, found as Windows finds it, once for each name: a help
  // that includes one file from many lines looks at the disk once.
  std::string NamedFile(const std::string& folder, std::string_view written) {
    std::string key = folder;
    key.append(1, '\0').append(written);
    const auto [found, isNew] = foundPaths_.try_emplace(std::move(key));
    if (isNew)
      found->second =
          FoundPath(c_.Files, folder, std::string(written), Place(), c_.Report, c_.Tables.Code);
    return found->second;
  }

  // "did you mean 'settings.txt'?" for a file that is not there, when one of its folder is close.
  std::string NearFileNote(const std::string& path) {
    const std::string folder = FolderPart(path, c_.Tables.Code);
    Suggestions names(c_.Tables.Code);
    for (const std::string& file : c_.Files.FileNames(folder)) names.Add(file);
    const std::string closest = names.Closest(path.substr(folder.size()));
    return closest.empty() ? std::string() : "did you mean '" + closest + "'?";
  }

  // The host's caption file, read once for its table and its check. A file that cannot be read
  // ends the run, and since the system's message names no file, the note says which one was looked
  // for, and where a file of that name stands relative to the current folder instead, how to
  // point the program there.
  std::string ReadCaptionFile(const std::string& path, const std::string& file) {
    platform::FileContent content = c_.Files.ReadFile(path);
    if (content.WasRead()) return std::move(content.Bytes);
    LeafwrightError error(platform::IoErrorMessage(content.ErrorCode));
    std::string note = "the caption file looked for is '" + path + "'";
    if (c_.Files.FileExists(file) && !c_.Files.FileExists(path)) {
      note += "; '" + file +
              "' exists in the current folder: give the folder that holds the host's files "
              "with --program-folder";
    }
    error.SetNote(std::move(note));
    throw error;
  }

  // The start topic's anchor; a topic not indexed so far (for instance one defined further down)
  // is used as the address itself.
  std::string StartTopicAddress() const {
    std::array<std::string_view, kFieldSlots> fields;
    const int count = SplitFields(c_.Tables.IndexEntries.Values(c_.StartTopic), ';', fields.data(),
                                  kFieldSlots - 1, false, c_.Tables.Code);
    return std::string(count >= 1 ? fields[0] : c_.StartTopic);
  }

  bool StartTopicUnknown() const {
    return !c_.StartTopic.empty() && c_.Tables.IndexEntries.Values(c_.StartTopic).empty();
  }

  static void Append(TStringList& table, const TStringList& read) {
    for (const std::string& line : read.Lines()) table.Add(line);
  }

  const ScanContext& c_;
  SourceReader& reader_;
  std::string_view line_;         // the trimmed line being handled
  bool markedFirstLine_ = false;  // until the first line is handled
  EncodingCheck encoding_{c_.Report, c_.Tables.Code.Number()};
  std::size_t leadingBlanks_ = 0;
  std::string originFileName_;
  std::uint32_t originFile_ = 0;
  bool pageLeavesTheHelp_ = false;
  std::unordered_map<std::string, SourcePlace> pagePlaces_;
  // Where the headings with an index record stand, in the order of their records.
  struct HeadingPlace {
    std::size_t file;  // in headingFiles_
    int line;
    int column;
  };
  NameNumbers headingFiles_;
  std::vector<HeadingPlace> headingPlaces_;
  std::unique_ptr<Suggestions> commands_;
  std::size_t commandsTableSize_ = 0;
  std::unordered_map<std::string, std::string> pageLetterPlaces_;  // lower-cased name to name
  SourcePlace lastSection_;
  bool lastSectionHasSubItems_ = false;
  bool lastSectionHasContent_ = false;
  std::vector<OtherFrame> otherFrames_;
  std::unordered_map<std::string, SourcePlace> definitionPlaces_;  // by lower-cased name
  std::unordered_map<std::string, std::string> foundPaths_;  // folder, NUL, name: the path found
  // Where the last "!main" and "!mainend" stand, with the number of their page from 1.
  struct SequenceMark {
    SourcePlace place;
    std::size_t page = 0;
  };
  SequenceMark main_;
  SequenceMark mainEnd_;
  SourcePlace firstSubItems_;                    // the first section with sub-items
  std::vector<std::string> lastSectionMarks_;    // the marks missing at the last section
  std::vector<std::string> firstSubItemsMarks_;  // and at the first section with sub-items
  std::vector<TitleMarkup> titleMarkups_;
  int untitledCount_ = 0;
  int headingCount_ = 0;
  std::string index1Format_ = "%s";
  std::string index2Format_ = "%s";
  std::optional<std::string> triedIndex1_;  // the last formats that made a heading's table
  std::optional<std::string> triedIndex2_;
};

}  // namespace

int ScanLines(const ScanContext& context, std::string_view source, const std::string& sourcePath) {
  SourceReader reader(context.Files, source, sourcePath, context.Expansion);
  Scanner scanner(context, reader);
  scanner.CheckEncoding(source, sourcePath);
  if (StartsWithByteOrderMark(source)) scanner.StartsWithMark();
  while (const std::optional<std::string_view> line = reader.Next()) {
    const std::string_view trimmedLine = Trim(*line);
    if (trimmedLine.empty()) continue;
    scanner.StartLine(line->find(trimmedLine.front()));
    try {
      scanner.HandleLine(trimmedLine);
    } catch (const LeafwrightError& error) {
      // An error met while a line is handled names that line, unless it already names a place.
      if (!error.Place().File.empty()) throw;
      LeafwrightError located(reader.Place(), error.what());
      located.SetNote(error.Note());
      throw located;
    }
  }
  scanner.Finish();
  return scanner.HeadingCount();
}
