#include "convert/scan_source.h"

#include <array>

#include "base/error.h"
#include "convert/headings.h"
#include "convert/host_files.h"
#include "convert/html_templates.h"
#include "text/byte_string.h"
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

// The state of one scan, shared by its branches.
class Scanner {
 public:
  Scanner(const ScanContext& context, SourceReader& reader) : c_(context), reader_(reader) {}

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
  void HandlePageMarker(const Tokens& tokens) {
    std::string name(tokens[0].substr(1));
    // "[" alone names its page like "[]": an untitled page numbered by the markers before it.
    if (name.empty() || name[0] == ']') name = "Untitled-" + IntToStr(untitledCount_) + ".html";
    ++untitledCount_;
    c_.Pages.Add(std::move(name));
  }

  void HandleRawLine(std::string_view trimmedLine) {
    const std::string_view rest = trimmedLine.substr(1);
    if (!rest.empty() && rest[0] == '#') {
      c_.Navigation.AddLine(std::string(rest.substr(1)));
      return;
    }
    // The page keeps the "#": the second conversion takes it off and leaves the rest as it stands.
    if (THTMLKeeper* page = c_.Pages.Current()) page->Lines.Add(std::string(trimmedLine));
  }

  void HandleTextLine(std::string_view trimmedLine) {
    // Converted before the page test: the running number advances for dropped lines too.
    std::string converted = c_.Inline.FirstConversion(trimmedLine);
    if (THTMLKeeper* page = c_.Pages.Current()) page->Lines.Add(std::move(converted));
  }

  void HandleHeading(const Tokens& tokens) {
    const Heading heading = ParseHeading(tokens, c_.Tables);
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

  void HandleDirective(const Tokens& tokens) {
    const std::string name = AsciiLowerCase(tokens[0].substr(1));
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
  int untitledCount_ = 0;
  int headingCount_ = 0;
  std::string index1Format_ = "%s";
  std::string index2Format_ = "%s";
};

}  // namespace

int ScanLines(const ScanContext& context, const TStringList& source,
              const std::string& sourcePath) {
  SourceReader reader(context.Files, source, sourcePath, context.Expansion);
  Scanner scanner(context, reader);
  while (const std::string* line = reader.Next()) {
    const std::string_view trimmedLine = Trim(*line);
    if (trimmedLine.empty()) continue;
    try {
      scanner.HandleLine(trimmedLine);
    } catch (const LeafwrightError& error) {
      // An error met while a line is handled names that line, unless it already names a place.
      if (!error.Location().empty()) throw;
      throw LeafwrightError(reader.Location(), error.what());
    }
  }
  return scanner.HeadingCount();
}
