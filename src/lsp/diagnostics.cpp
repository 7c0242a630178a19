/*
 * Turns the warnings and the error of an analysis into the editor's diagnostics, grouped by file.
 * Each warning's place grows from a line and column to a construct, and shrinks to the misspelt
 * name when a suggestion comes with it; the edit then travels in the diagnostic's "data".
 * DiagnosticsByFile gives the full form, while PublishedDiagnostics strips "data" and adds empty
 * lists. The caller keeps the set of files with diagnostics from one publication to the next.
 */
#include "lsp/diagnostics.h"

#include <cctype>
#include <optional>

#include "lsp/code_page_text.h"
#include "lsp/file_uri.h"
#include "text/byte_string.h"
#include "text/code_page.h"

namespace {

constexpr int kError = 1;
constexpr int kWarning = 2;

// "FILE:LINE" split into its path and 0-based line; the source's first line when unlocated.
OutlinePlace ErrorPlace(const HelpAnalysis& analysis, EditorPlaces& places) {
  // Error must be set, as it is read without a test; DiagnosticsByFile checks it first.
  const std::string& location = analysis.Error->Location();
  const std::size_t colon = location.rfind(':');
  OutlinePlace place{analysis.SourcePath, 0, 0, 0};
  if (colon != std::string::npos) {
    place.Path = location.substr(0, colon);
    place.Line = std::max(0, std::atoi(location.c_str() + colon + 1) - 1);
  }
  place.EndColumn = places.LineText(place.Path, place.Line).size();
  return place;
}

nlohmann::json ErrorDiagnostic(const HelpAnalysis& analysis, const OutlinePlace& place,
                               EditorPlaces& places) {
  return {{"range", places.Range(place)},
          {"severity", kError},
          {"source", "leafwright"},
          {"message", CodePageToEditorText(analysis.Error->what())}};
}

// A warning's place: the blank-delimited construct at its column, the whole line without one.
OutlinePlace ConstructPlace(const SourcePlace& at, EditorPlaces& places) {
  // Lines and columns of a SourcePlace count from 1, those of an OutlinePlace from 0; a column of
  // 0 means that only the line is known.
  OutlinePlace place{at.File, std::max(0, at.Line - 1), 0, 0};
  const std::string& text = places.LineText(place.Path, place.Line);
  if (at.Column == 0) {
    place.EndColumn = text.size();
    return place;
  }
  // In "see %a% now", column 5 gives byte 4 and the next blank stands at 7, so the span is 4 to 7.
  // Both minimums keep it inside the line: a column past the end gives an empty span there, and a
  // construct without a blank after it runs to the line's end.
  place.Column = std::min(text.size(), static_cast<std::size_t>(at.Column - 1));
  place.EndColumn = std::min(text.size(), text.find(' ', place.Column));
  return place;
}

// The name that a message quotes first, its marks left out: "'%#instal%'" gives "instal".
std::string_view QuotedName(std::string_view message) {
  // The result is a view into the message, which must outlive it. Without a pair of quotes, or
  // with nothing but marks between them, it is empty.
  const std::size_t open = message.find('\'');
  const std::size_t close = message.find('\'', open + 1);
  if (open == std::string_view::npos || close == std::string_view::npos) return {};
  std::string_view name = message.substr(open + 1, close - open - 1);
  const std::size_t first = name.find_first_not_of("%@#+![");
  if (first == std::string_view::npos) return {};
  name.remove_prefix(first);
  while (!name.empty() && (name.back() == '%' || name.back() == '@' || name.back() == ']')) {
    name.remove_suffix(1);
  }
  return name;
}

// Bytes from 0x80 up count as part of a name, so a double-byte character next to a match prevents
// it from being a whole word.
bool IsNameByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x80 || std::isalnum(value) || byte == '_';
}

// Where a name stands as a whole word at or after a byte column, ignoring case; the columns
// count whole characters, so a trail byte never starts or ends a match.
std::optional<OutlinePlace> NamePlace(const OutlinePlace& construct, const std::string& text,
                                      std::string_view name) {
  // Tells whether the character before the cursor belongs to a name, in which case no match may
  // start here. For "cut" in "shortcut cut", column 5 is refused because "t" comes before it, and
  // the match is 9 to 12. The walk starts at the line's start, not at the construct, so that lead
  // and trail bytes are told apart correctly.
  bool afterName = false;
  for (ByteTypeCursor cursor(text); !cursor.AtEnd(); cursor.Advance()) {
    const std::size_t at = cursor.Index();
    if (cursor.Type() == ByteType::Trail) continue;
    const std::size_t end = at + name.size();
    if (at >= construct.Column && !afterName && end <= text.size() &&
        SameText(std::string_view(text).substr(at, name.size()), name) &&
        (end == text.size() || !IsNameByte(text[end]))) {
      return OutlinePlace{construct.Path, construct.Line, at, end};
    }
    afterName = IsNameByte(text[at]);
  }
  return std::nullopt;
}

// The misspelt name, underlined, and the edit that puts in the name that was likely meant.
void AddReplacement(const Diagnostic& warning, OutlinePlace& place, EditorPlaces& places,
                    nlohmann::json& diagnostic) {
  // Without a quoted name, or when the line doesn't hold it, the place stays the whole construct
  // and no "data" is added, so QuickFixes offers nothing for this warning.
  const std::string_view name = QuotedName(warning.Message);
  if (name.empty()) return;
  const auto found = NamePlace(place, places.LineText(place.Path, place.Line), name);
  if (!found) return;
  place = *found;
  diagnostic["data"] = {{"replacement",
                         {{"range", places.Range(place)},
                          {"newText", CodePageToEditorText(warning.Suggestion)}}}};
}

nlohmann::json WarningDiagnostic(const Diagnostic& warning, EditorPlaces& places) {
  std::string message = warning.Message;
  if (!warning.Suggestion.empty()) message += "; did you mean '" + warning.Suggestion + "'?";
  nlohmann::json diagnostic = {{"severity", kWarning},
                               {"code", KindName(warning.Kind)},
                               {"source", "leafwright"},
                               {"message", CodePageToEditorText(message)}};
  OutlinePlace place = ConstructPlace(warning.Place, places);
  // This has to come before the range is written, since it may narrow the place to the name.
  if (!warning.Suggestion.empty()) AddReplacement(warning, place, places, diagnostic);
  diagnostic["range"] = places.Range(place);
  if (!warning.NoteMessage.empty()) {
    diagnostic["relatedInformation"] = {
        {{"location", places.Location(ConstructPlace(warning.NotePlace, places))},
         {"message", CodePageToEditorText(warning.NoteMessage)}}};
  }
  return diagnostic;
}

}  // namespace

std::map<std::string, nlohmann::json> DiagnosticsByFile(const HelpAnalysis& analysis,
                                                        EditorPlaces& places) {
  std::map<std::string, nlohmann::json> byFile;
  for (const Diagnostic& warning : analysis.Warnings) {
    // The command line's warnings belong to no file the editor shows.
    if (warning.Place.File.empty()) continue;
    // A new entry starts as null, and the first push_back makes an array of it.
    nlohmann::json& diagnostics = byFile[warning.Place.File];
    diagnostics.push_back(WarningDiagnostic(warning, places));
  }
  if (analysis.Error) {
    const OutlinePlace place = ErrorPlace(analysis, places);
    byFile[place.Path].push_back(ErrorDiagnostic(analysis, place, places));
  }
  return byFile;
}

std::vector<nlohmann::json> PublishedDiagnostics(const HelpAnalysis& analysis,
                                                 EditorPlaces& places,
                                                 std::set<std::string>& withDiagnostics) {
  std::map<std::string, nlohmann::json> byFile = DiagnosticsByFile(analysis, places);
  std::set<std::string> now;
  for (auto& [path, diagnostics] : byFile) {
    // Noted before the empty lists are added below, so the set holds only files that have
    // diagnostics now.
    now.insert(path);
    // The quick fixes are made afresh when asked for: a large help publishes less.
    for (nlohmann::json& diagnostic : diagnostics) diagnostic.erase("data");
  }
  // try_emplace leaves a file's diagnostics alone and adds an empty list only where there is none.
  for (const std::string& path : analysis.Outline.Files) byFile.try_emplace(path, nlohmann::json::array());
  // A file that had diagnostics last time but has left the help since is not in the outline;
  // without its empty list the editor would go on showing the old ones.
  for (const std::string& path : withDiagnostics) byFile.try_emplace(path, nlohmann::json::array());
  // Replaced only after the loop above has read the previous set.
  withDiagnostics = std::move(now);
  std::vector<nlohmann::json> published;
  for (auto& [path, diagnostics] : byFile) {
    published.push_back({{"uri", UriOfPath(path)}, {"diagnostics", std::move(diagnostics)}});
  }
  return published;
}
