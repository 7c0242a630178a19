#include <array>

#include "convert/leafwright.h"
#include "convert/source_reader.h"
#include "text/byte_string.h"
#include "text/format.h"
#include "text/str_function.h"

namespace {

// "mainframe": the frame page shows the second token normally and the third when the program was
// started for a topic.
void AppendFrameLine(THTMLKeeper& page, const ScanState& state, const Tokens& tokens) {
  const std::string& source = state.StartTopic.empty() ? tokens[1] : tokens[2];
  page.Lines.Add(Format("<FRAME SRC=\"%s\" NAME=\"frame2\" SCROLLING=YES>", {source}));
}

// "autojump": a refresh to the start topic's anchor; a topic not indexed so far (for instance one
// defined further down) is used as the address itself.
void AppendJumpLine(THTMLKeeper& page, const TStringList& indexEntries, const ScanState& state) {
  std::array<std::string, 30> fields;
  const int count =
      SplitFields(indexEntries.Values(state.StartTopic), ';', fields.data(), 29, false);
  const std::string& address = count >= 1 ? fields[0] : state.StartTopic;
  page.Lines.Add(
      Format("<HEAD><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"%d;URL=%s\"></HEAD>", {1, address}));
}

// "associate": the records of another help, with `prefix` put in front of each page file name.
TStringList LoadAssociations(const std::string& path, const std::string& prefix) {
  TStringList loaded;
  loaded.LoadFromFile(path);
  TStringList associations;
  for (const std::string& line : loaded.Lines()) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      associations.Add(prefix + line);
    } else {
      associations.Add(line.substr(0, equals + 1) + prefix + line.substr(equals + 1));
    }
  }
  return associations;
}

}  // namespace

void TLeafwright::HandleDirective(ScanState& state, const Tokens& tokens, SourceReader& reader) {
  const std::string name = AsciiLowerCase(tokens[0].substr(1));
  THTMLKeeper* page = CurrentPage();
  if (name == "index1") {
    state.Index1Template = tokens[1];
  } else if (name == "index2") {
    state.Index2Template = tokens[1];
  } else if (name == "main") {
    if (page != nullptr) MainPage = page->FileName;
  } else if (name == "mainend") {
    if (page != nullptr) MainEndPage = page->FileName;
  } else if (name == "shortcut") {
    LoadShortcuts(settings_.ProgramFolder + tokens[1], tokens[2]);
  } else if (name == "actionstring") {
    LoadCaptions(settings_.ProgramFolder + tokens[1]);
  } else if (name == "mainframe") {
    if (page != nullptr) AppendFrameLine(*page, state, tokens);
  } else if (name == "autojump") {
    if (page != nullptr) AppendJumpLine(*page, IndexEntries, state);
  } else if (name == "def") {
    Definitions.Add(tokens[1] + "=" + tokens[2]);
  } else if (name == "include") {
    reader.Include(state.OutputFolder + tokens[1]);
  } else if (name == "associate") {
    Associations = LoadAssociations(state.OutputFolder + tokens[1], tokens[2]);
  }
}
