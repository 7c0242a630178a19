#include "convert/leafwright.h"
#include "convert/source_reader.h"
#include "text/byte_string.h"
#include "text/error.h"
#include "text/str_function.h"

Tokens::Tokens(const std::string& trimmedLine)
    : count_(SplitTokens(trimmedLine, ' ', slots_.data(), kMaxTokens)) {}

const std::string& Tokens::operator[](int index) const {
  static const std::string kMissing;
  if (index < 0 || index >= count_) return kMissing;
  return slots_[index];
}

namespace {

// The first byte of the first token. A line that is one quoted empty token ("''") has none and
// counts as text.
char LineKind(const Tokens& tokens) {
  return tokens[0].empty() ? '\0' : tokens[0][0];
}

}  // namespace

void TLeafwright::ScanSource(const std::string& StartTopic, const std::string& OutputFolder) {
  ScanState state;
  state.StartTopic = StartTopic;
  state.OutputFolder = OutputFolder;
  SourceReader reader(Source, sourcePath_);
  while (const std::string* line = reader.Next()) {
    const std::string trimmedLine = Trim(*line);
    if (trimmedLine.empty()) continue;
    try {
      const Tokens tokens(trimmedLine);
      switch (LineKind(tokens)) {
        case '[':
          HandlePageMarker(state, tokens);
          break;
        case '!':
          HandleDirective(state, tokens, reader);
          break;
        case '#':
          HandleRawLine(state, trimmedLine);
          break;
        case ':':
        case '|':
        case '\\':
        case ']':
        case '*':
          HandleHeading(state, tokens);
          break;
        default:
          HandleTextLine(state, trimmedLine);
      }
    } catch (const LeafwrightError& error) {
      // An error met while a line is handled names that line, unless it already names a place.
      if (!error.Location().empty()) throw;
      throw LeafwrightError(reader.Location(), error.what());
    }
  }
  HeadingsScanned = state.HeadingCount;
  // Not tied to a line: a failure here names only the file.
  IndexEntries.SaveToFile(OutputFolder + "Index.lst");
}

void TLeafwright::HandlePageMarker(ScanState& state, const Tokens& tokens) {
  std::string name = tokens[0].substr(1);
  // "[" alone names its page like "[]": an untitled page numbered by the markers before it.
  if (name.empty() || name[0] == ']') {
    name = "Untitled-" + IntToStr(state.UntitledCount) + ".html";
  }
  ++state.UntitledCount;
  AddPage(name);
  state.PageStarted = true;
}

void TLeafwright::HandleRawLine(ScanState& state, const std::string& trimmedLine) {
  const std::string rest = trimmedLine.substr(1);
  if (!rest.empty() && rest[0] == '#') {
    NaviLines.Add(rest.substr(1));
    return;
  }
  // The page keeps the "#": the second conversion takes it off and leaves the rest as it stands.
  if (state.PageStarted) CurrentPage()->Lines.Add(trimmedLine);
}

void TLeafwright::HandleTextLine(ScanState& state, const std::string& trimmedLine) {
  // Converted before the page test: the running number advances for dropped lines too.
  std::string converted = ConvertLine(trimmedLine, "", "", 0);
  if (state.PageStarted) CurrentPage()->Lines.Add(std::move(converted));
}
