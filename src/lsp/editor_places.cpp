/*
 * Converts between byte columns of code-page text and the UTF-16 columns an editor counts in. Both
 * directions fetch the line through LineText, which reads and splits a file on first use and keeps
 * it in lines_. Range and Location wrap the converted place as JSON. The cache has no lock, so
 * calls on one object must not overlap.
 */
#include "lsp/editor_places.h"

#include "lsp/code_page_text.h"
#include "text/text_lines.h"

std::string_view EditorPlaces::LineText(const std::string& path, int line) {
  auto found = lines_.find(path);
  if (found == lines_.end()) {
    // The entry is made before it is filled: the views in Lines point into Bytes, which must
    // already be at its final address. A file that cannot be read keeps an empty entry and is not
    // tried again.
    found = lines_.emplace(path, FileLines{}).first;
    FileLines& file = found->second;
    platform::FileContent content = files_.ReadFile(path);
    if (content.WasRead()) file.Bytes = std::move(content.Bytes);
    for (std::string_view rest = LinesPart(file.Bytes); !rest.empty();) {
      file.Lines.push_back(CutLine(rest));
    }
  }
  const std::vector<std::string_view>& lines = found->second.Lines;
  return line >= 0 && static_cast<std::size_t>(line) < lines.size() ? lines[line]
                                                                    : std::string_view();
}

EditorRange EditorPlaces::EditorRangeOf(const OutlinePlace& place) {
  const std::string_view text = LineText(place.Path, place.Line);
  const int start = Utf16Column(text, place.Column, codePage_);
  // The end counts on from the start: a long line is converted once.
  const int end = place.EndColumn <= place.Column || place.Column >= text.size()
                      ? start
                      : start + Utf16Column(text.substr(place.Column),
                                            place.EndColumn - place.Column, codePage_);
  return {place.Line, start, place.Line, end};
}

nlohmann::json RangeJson(const EditorRange& range) {
  return {{"start", {{"line", range.StartLine}, {"character", range.StartColumn}}},
          {"end", {{"line", range.EndLine}, {"character", range.EndColumn}}}};
}

nlohmann::json EditorPlaces::Range(const OutlinePlace& place) {
  return RangeJson(EditorRangeOf(place));
}

nlohmann::json EditorPlaces::Location(const OutlinePlace& place) {
  return {{"uri", Uri(place.Path)}, {"range", Range(place)}};
}

std::size_t EditorPlaces::ByteColumnAt(const std::string& path, int line, int character) {
  return ByteColumn(LineText(path, line), character, codePage_);
}

std::optional<MarkedName> UseAt(const HelpOutline& outline, const std::string& path, int line,
                                std::size_t column) {
  for (const OutlineUse& use : outline.Uses) {
    const OutlinePlace& place = use.Place;
    // The end column is included, so a caret right behind the name still finds it: in "%topic%" at
    // the line's start, columns 1 to 6 match and 0 does not.
    if (place.Line == line && place.Path == path && column >= place.Column &&
        column <= place.EndColumn) {
      return MarkedName{use.Mark, use.Name, place};
    }
  }
  return std::nullopt;
}
