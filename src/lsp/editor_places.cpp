#include "lsp/editor_places.h"

#include "lsp/code_page_text.h"
#include "lsp/file_uri.h"

const std::string& EditorPlaces::LineText(const std::string& path, int line) {
  auto found = lines_.find(path);
  if (found == lines_.end()) {
    TStringList lines;
    const platform::FileContent content = files_.ReadFile(path);
    if (content.WasRead()) lines.SetText(content.Bytes);
    found = lines_.emplace(path, std::move(lines)).first;
  }
  static const std::string kNoLine;
  return line >= 0 && line < found->second.Count() ? found->second.Get(line) : kNoLine;
}

nlohmann::json EditorPlaces::Range(const OutlinePlace& place) {
  const std::string_view text = LineText(place.Path, place.Line);
  const int start = Utf16Column(text, place.Column);
  // The end counts on from the start: a long line is converted once.
  const int end = place.EndColumn <= place.Column || place.Column >= text.size()
                      ? start
                      : start + Utf16Column(text.substr(place.Column),
                                            place.EndColumn - place.Column);
  return {{"start", {{"line", place.Line}, {"character", start}}},
          {"end", {{"line", place.Line}, {"character", end}}}};
}

nlohmann::json EditorPlaces::Location(const OutlinePlace& place) {
  return {{"uri", UriOfPath(place.Path)}, {"range", Range(place)}};
}

std::size_t EditorPlaces::ByteColumnAt(const std::string& path, int line, int character) {
  return ByteColumn(LineText(path, line), character);
}

std::optional<MarkedName> UseAt(const HelpOutline& outline, const std::string& path, int line,
                                std::size_t column) {
  for (const OutlineUse& use : outline.Uses) {
    const OutlinePlace& place = use.Place;
    if (place.Line == line && place.Path == path && column >= place.Column &&
        column <= place.EndColumn) {
      return MarkedName{use.Mark, use.Name, place};
    }
  }
  return std::nullopt;
}
