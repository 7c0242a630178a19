#include "convert/scan_source.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "base/error.h"
#include "convert/headings.h"
#include "convert/host_files.h"
#include "convert/html_templates.h"
#include "convert/suggestions.h"
#include "platform/profile_entries.h"
#include "text/byte_string.h"
#include "text/code_page.h"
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

constexpr const char* kDirectiveNames[] = {"index1",   "index2",       "main",      "mainend",
                                           "shortcut", "actionstring", "mainframe", "autojump",
                                           "def",      "include",      "associate"};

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

// The state of one scan, shared by its branches.
class Scanner {
 public:
  Scanner(const ScanContext& context, SourceReader& reader) : c_(context), reader_(reader) {}

  // Where the trimmed line begins in its source line, for the columns of what it reports.
  void StartLine(std::size_t leadingBlanks) { leadingBlanks_ = leadingBlanks; }

  // What only the whole scan can tell.
  void Finish() {
    if (c_.Report.Enabled() && lastSectionHasSubItems_) {
      Warn(DiagnosticKind::Navigation, lastSection_,
           "the last ':' section has '|' sub-items: its pane entry waits for a next ':' heading "
           "that never comes, so neither can be reached from the navigation pane");
    }
  }

  void HandleLine(std::string_view trimmedLine) {
    const Tokens tokens(trimmedLine);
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
  }

  int HeadingCount() const { return headingCount_; }

 private:
  // The place of the trimmed line's byte at `offset`.
  SourcePlace Place(std::size_t offset = 0) const {
    return {reader_.CurrentFile(), reader_.CurrentLine(),
            static_cast<int>(leadingBlanks_ + offset + 1)};
  }

  void Warn(DiagnosticKind kind, SourcePlace place, std::string message,
            std::string suggestion = {}) {
    c_.Report.Report({std::move(place),
                      Severity::Warning,
                      kind,
                      std::move(message),
                      std::move(suggestion),
                      {},
                      {}});
  }

  // Lines and directives above the first page marker belong to no page.
  // A view: most lines are on a page, and a string made for each would cost more than the line.
  bool OutsidePage(std::string_view what) {
    if (c_.Pages.Current() != nullptr) return false;
    if (c_.Report.Enabled()) Warn(DiagnosticKind::OutsidePage, Place(), std::string(what));
    return true;
  }

  void HandlePageMarker(const Tokens& tokens) {
    std::string name(tokens[0].substr(1));
    // "[" alone names its page like "[]": an untitled page numbered by the markers before it.
    if (name.empty() || name[0] == ']') name = "Untitled-" + IntToStr(untitledCount_) + ".html";
    ++untitledCount_;
    if (c_.Report.Enabled()) CheckPageName(name);
    c_.Pages.Add(std::move(name));
  }

  void CheckPageName(const std::string& name) {
    if (LeavesTheHelp(name)) {
      Warn(DiagnosticKind::Path, Place(),
           "page '" + name +
               "' lies outside the help: its path is absolute or climbs above the "
               "source folder's parent");
    }
    const auto [first, isNew] = pagePlaces_.try_emplace(name, Place());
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
      c_.Navigation.AddLine(std::string(rest.substr(1)));
      return;
    }
    if (OutsidePage("raw line above the first page marker: it is lost")) return;
    // The page keeps the "#": the second conversion takes it off and leaves the rest as it stands.
    c_.Pages.Current()->Lines.Add(std::string(trimmedLine));
  }

  void HandleTextLine(std::string_view trimmedLine) {
    THTMLKeeper* page = c_.Pages.Current();
    // Converted before the page test: the running number advances for dropped lines too.
    std::string converted =
        page != nullptr && c_.Report.Enabled()
            ? c_.Checks.FirstConversion(
                  c_.Inline, trimmedLine,
                  {reader_.CurrentFile(), reader_.CurrentLine(),
                   static_cast<int>(leadingBlanks_ + 1), c_.OutputFolder, page->FileName,
                   static_cast<int>(c_.Pages.Pages.size()) - 1, page->Lines.Count()})
            : c_.Inline.FirstConversion(trimmedLine);
    if (OutsidePage("text line above the first page marker: it is lost")) return;
    page->Lines.Add(std::move(converted));
  }

  void HandleHeading(const Tokens& tokens) {
    const Heading heading = ParseHeading(tokens, c_.Tables);
    if (c_.Report.Enabled()) CheckHeading(tokens, heading);
    const int anchor = headingCount_;
    THTMLKeeper* page = c_.Pages.Current();
    // Before the first page marker there is no page to link to: such entries name an empty file.
    const std::string pageFile = page != nullptr ? page->FileName : std::string();
    const NaviTarget target{pageFile, anchor, heading.DisplayTitle};
    switch (heading.Mark) {
      case ':':
        c_.Navigation.OpenSection(target);
        break;
      case '|':
        c_.Navigation.AddSubItem(target);
        break;
      case '\\':
        c_.Navigation.AddLargeHeading(target);
        break;
      default:
        break;
    }
    if (page != nullptr) {
      page->Lines.Add("<BR>");
      page->Lines.Add(AnchorHtml(anchor));
      if (heading.Mark != '*') {
        page->Lines.Add(HeadingHtml(heading, index1Format_, index2Format_));
      }
      c_.Tables.IndexEntries.Add(IndexRecord(heading, pageFile, anchor));
    }
    ++headingCount_;
  }

  void CheckHeading(const Tokens& tokens, const Heading& heading) {
    if (OutsidePage("heading above the first page marker: its text and index record are lost")) {
      return;
    }
    if (heading.Mark == ':') {
      lastSection_ = Place();
      lastSectionHasSubItems_ = false;
    } else if (heading.Mark == '|' && !lastSection_.File.empty()) {
      lastSectionHasSubItems_ = true;
    }
    CheckCommand(std::string(tokens[2]));
    // The index holds a record of every heading above this one, in order, the first of a name
    // winning its lookup as it does for references.
    const int first = c_.Tables.IndexEntries.IndexOfName(heading.TopicName);
    headingPlaces_.push_back({headingFiles_.Add(reader_.CurrentFile()), reader_.CurrentLine(),
                              static_cast<int>(leadingBlanks_ + 1)});
    if (first < 0) return;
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

  void CheckCommand(const std::string& token) {
    if (token.empty()) return;
    const std::string command = token.starts_with('&') ? token.substr(1) : token;
    const TStringList& captions = c_.Tables.Captions;
    if (!c_.Tables.Shortcuts.Values(command).empty() ||
        !captions.Values(AsciiLowerCase(command)).empty()) {
      return;
    }
    // The tables grow only by directives, so the candidates are gathered again only then.
    const std::size_t tableSize = c_.Tables.Shortcuts.Lines().size() + captions.Lines().size();
    if (!commands_ || commandsTableSize_ != tableSize) {
      commands_ = std::make_unique<Suggestions>();
      commandsTableSize_ = tableSize;
      commands_->AddNamesOf(c_.Tables.Shortcuts);
      commands_->AddNamesOf(captions);
    }
    Warn(DiagnosticKind::HostFile, Place(),
         "command '" + command + "' is in neither the shortcut section nor the caption file",
         commands_->Closest(command));
  }

  void CheckDirectiveName(const std::string& name) {
    for (const char* known : kDirectiveNames) {
      if (name == known) return;
    }
    Suggestions directives;
    for (const char* known : kDirectiveNames) directives.Add(known);
    Warn(DiagnosticKind::Directive, Place(), "unknown directive '!" + name + "'",
         directives.Closest(name));
  }

  void CheckShortcuts(const std::string& path, const std::string& file,
                      const std::string& section) {
    const platform::FileContent content = c_.Files.ReadFile(path);
    if (!content.WasRead()) {
      Warn(DiagnosticKind::HostFile, Place(), "shortcut file '" + file + "' cannot be read");
      return;
    }
    const platform::ProfileEntries entries(content.Bytes, ActiveCodePage());
    if (!entries.HasSection(section)) {
      Suggestions sections;
      for (const std::string& known : entries.SectionNames()) sections.Add(known);
      Warn(DiagnosticKind::HostFile, Place(),
           "no section '[" + section + "]' in shortcut file '" + file + "'",
           sections.Closest(section));
    } else if (entries.ReadString(section, "Count", "").empty()) {
      Warn(DiagnosticKind::HostFile, Place(),
           "section '[" + section + "]' of '" + file + "' has no 'Count': it gives no shortcuts");
    }
  }

  void CheckCaptions(const std::string& path, const std::string& file) {
    const std::string bytes = c_.Files.ReadFile(path).Bytes;
    if (bytes.find('\n') != std::string::npos && bytes.find('\r') == std::string::npos) {
      Warn(DiagnosticKind::HostFile, Place(),
           "caption file '" + file +
               "' ends its lines with LF alone: it is read as one line, so "
               "no caption is found");
    }
  }

  void CheckStartTopic() {
    Suggestions topics;
    topics.AddNamesOf(c_.Tables.IndexEntries);
    Warn(DiagnosticKind::StartTopic, Place(),
         "start topic '" + c_.StartTopic +
             "' has no heading above '!autojump': the address is the "
             "bare topic name",
         topics.Closest(c_.StartTopic));
  }

  // What the directive will do with its tokens, before it does it.
  void CheckDirective(const std::string& name, const Tokens& tokens) {
    CheckDirectiveName(name);
    if (name == "main" || name == "mainend" || name == "mainframe" || name == "autojump") {
      if (OutsidePage("'!" + name + "' above the first page marker does nothing")) return;
    }
    if (name == "autojump" && !c_.StartTopic.empty() &&
        c_.Tables.IndexEntries.Values(c_.StartTopic).empty()) {
      CheckStartTopic();
    } else if (name == "shortcut") {
      CheckShortcuts(c_.ProgramFolder + std::string(tokens[1]), std::string(tokens[1]),
                     std::string(tokens[2]));
    }
  }

  void HandleDirective(const Tokens& tokens) {
    const std::string name = AsciiLowerCase(tokens[0].substr(1));
    if (c_.Report.Enabled()) CheckDirective(name, tokens);
    THTMLKeeper* page = c_.Pages.Current();
    HelpTables& tables = c_.Tables;
    if (name == "index1") {
      index1Format_ = tokens[1];
    } else if (name == "index2") {
      index2Format_ = tokens[1];
    } else if (name == "main") {
      if (page != nullptr) c_.Pages.MainPage = page->FileName;
    } else if (name == "mainend") {
      if (page != nullptr) c_.Pages.MainEndPage = page->FileName;
    } else if (name == "shortcut") {
      Append(tables.Shortcuts,
             LoadShortcuts(c_.Files, c_.ProgramFolder + std::string(tokens[1]), std::string(tokens[2])));
    } else if (name == "actionstring") {
      Append(tables.Captions, LoadCaptions(c_.Files, c_.ProgramFolder + std::string(tokens[1])));
      if (c_.Report.Enabled()) CheckCaptions(c_.ProgramFolder + std::string(tokens[1]), std::string(tokens[1]));
    } else if (name == "mainframe") {
      // The frame page shows the second token normally and the third when the program was
      // started for a topic.
      if (page != nullptr)
        page->Lines.Add(FrameHtml(std::string(c_.StartTopic.empty() ? tokens[1] : tokens[2])));
    } else if (name == "autojump") {
      if (page != nullptr) page->Lines.Add(RefreshHtml(StartTopicAddress()));
    } else if (name == "def") {
      tables.Definitions.Add(std::string(tokens[1]) + "=" + std::string(tokens[2]));
    } else if (name == "include") {
      reader_.Include(c_.OutputFolder + std::string(tokens[1]));
    } else if (name == "associate") {
      tables.Associations =
          LoadAssociations(c_.Files, c_.OutputFolder + std::string(tokens[1]), std::string(tokens[2]));
    }
  }

  // The start topic's anchor; a topic not indexed so far (for instance one defined further down)
  // is used as the address itself.
  std::string StartTopicAddress() const {
    std::array<std::string_view, kFieldSlots> fields;
    const int count = SplitFields(c_.Tables.IndexEntries.Values(c_.StartTopic), ';', fields.data(),
                                  kFieldSlots - 1, false);
    return std::string(count >= 1 ? fields[0] : c_.StartTopic);
  }

  static void Append(TStringList& table, const TStringList& read) {
    for (const std::string& line : read.Lines()) table.Add(line);
  }

  const ScanContext& c_;
  SourceReader& reader_;
  std::size_t leadingBlanks_ = 0;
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
  SourcePlace lastSection_;
  bool lastSectionHasSubItems_ = false;
  int untitledCount_ = 0;
  int headingCount_ = 0;
  std::string index1Format_ = "%s";
  std::string index2Format_ = "%s";
};

}  // namespace

int ScanLines(const ScanContext& context, std::string_view source,
              const std::string& sourcePath) {
  SourceReader reader(context.Files, source, sourcePath, context.Expansion);
  Scanner scanner(context, reader);
  while (const std::optional<std::string_view> line = reader.Next()) {
    const std::string_view trimmedLine = Trim(*line);
    if (trimmedLine.empty()) continue;
    scanner.StartLine(line->find(trimmedLine.front()));
    try {
      scanner.HandleLine(trimmedLine);
    } catch (const LeafwrightError& error) {
      // An error met while a line is handled names that line, unless it already names a place.
      if (!error.Location().empty()) throw;
      throw LeafwrightError(reader.Location(), error.what());
    }
  }
  scanner.Finish();
  return scanner.HeadingCount();
}
