#include "lsp/published_diagnostics.h"

#include <optional>

#include "convert/guide_page.h"
#include "lsp/code_page_text.h"
#include "lsp/json_text.h"
#include "text/double_byte.h"

namespace {

constexpr int kError = 1;
constexpr int kWarning = 2;

// The whole line that the error names; the source's first line when it names none.
OutlinePlace PlaceOfError(const HelpAnalysis& analysis, EditorPlaces& places) {
  const ErrorPlace& at = analysis.Error->Place();
  OutlinePlace place{analysis.SourcePath, 0, 0, 0};
  if (!at.File.empty()) place = {at.File, std::max(0, at.Line - 1), 0, 0};
  place.EndColumn = places.LineText(place.Path, place.Line).size();
  return place;
}

// A diagnostic in the editor's terms, before it becomes JSON.
struct EditorDiagnostic {
  struct Note {
    std::string Uri;
    EditorRange Range;
    std::string Message;
  };
  struct Edit {
    EditorRange Range;
    std::string NewText;
  };

  EditorRange Range;
  int Severity = kWarning;
  std::string Code;     // the warning's kind; none for an error
  std::string CodeUrl;  // the guide's page about the kind
  std::string Message;
  std::optional<Note> Related;
  std::optional<Edit> Replacement;
};

EditorDiagnostic ErrorDiagnostic(const HelpAnalysis& analysis, const OutlinePlace& place,
                                 EditorPlaces& places) {
  EditorDiagnostic diagnostic;
  diagnostic.Range = places.EditorRangeOf(place);
  diagnostic.Severity = kError;
  diagnostic.Message = CodePageToEditorText(analysis.Error->what(), places.Code());
  return diagnostic;
}

// Where the construct that starts at a byte column ends: after the mark that closes a "%name%" or
// "@name@" (never a trail byte, nor a mark of another line's text), else at the next blank.
std::size_t ConstructEnd(std::string_view text, std::size_t start, const CodePage& codePage) {
  if (start < text.size() && (text[start] == '%' || text[start] == '@')) {
    const std::string_view rest = text.substr(start + 1);
    for (ByteTypeCursor cursor(rest, codePage); !cursor.AtEnd(); cursor.Advance()) {
      if (cursor.IsSingle() && rest[cursor.Index()] == text[start]) {
        return start + cursor.Index() + 2;
      }
    }
  }
  return std::min(text.size(), text.find(' ', start));
}

// A warning's place: the bytes it covers, else the blank-delimited construct at its column, the
// whole line without one.
OutlinePlace ConstructPlace(const SourcePlace& at, EditorPlaces& places) {
  OutlinePlace place{at.File, std::max(0, at.Line - 1), 0, 0};
  const std::string_view text = places.LineText(place.Path, place.Line);
  if (at.Column == 0) {
    place.EndColumn = text.size();
    return place;
  }
  place.Column = std::min(text.size(), static_cast<std::size_t>(at.Column - 1));
  place.EndColumn = at.Length > 0
                        ? std::min(text.size(), place.Column + static_cast<std::size_t>(at.Length))
                        : ConstructEnd(text, place.Column, places.Code());
  return place;
}

// The guide's page of each kind met, made once a publish: finding the installed guide asks the
// system where the program is, and a large help has thousands of warnings.
class GuidePages {
 public:
  const std::string& Of(DiagnosticKind kind) {
    auto [page, isNew] = urls_.try_emplace(kind);
    if (isNew) page->second = GuidePageUrl(kind);
    return page->second;
  }

 private:
  std::map<DiagnosticKind, std::string> urls_;
};

EditorDiagnostic WarningDiagnostic(const Diagnostic& warning, EditorPlaces& places,
                                   GuidePages& guide) {
  std::string message = warning.Message;
  if (!warning.Suggestion.empty()) message += "; did you mean '" + warning.Suggestion + "'?";
  EditorDiagnostic diagnostic;
  diagnostic.Code = KindName(warning.Kind);
  diagnostic.CodeUrl = guide.Of(warning.Kind);
  if (warning.AsError) diagnostic.Severity = kError;
  diagnostic.Message = CodePageToEditorText(message, places.Code());
  OutlinePlace place = ConstructPlace(warning.Place, places);
  // The misspelt name is underlined, and the edit puts in the name that was likely meant.
  if (!warning.Suggestion.empty() && warning.Replaced.Column > 0) {
    place = ConstructPlace(warning.Replaced, places);
    diagnostic.Replacement = {places.EditorRangeOf(place),
                              CodePageToEditorText(warning.Suggestion, places.Code())};
  }
  diagnostic.Range = places.EditorRangeOf(place);
  if (!warning.NoteMessage.empty()) {
    const OutlinePlace notePlace = ConstructPlace(warning.NotePlace, places);
    diagnostic.Related = {places.Uri(notePlace.Path), places.EditorRangeOf(notePlace),
                          CodePageToEditorText(warning.NoteMessage, places.Code())};
  }
  return diagnostic;
}

std::map<std::string, std::vector<EditorDiagnostic>> EditorDiagnosticsByFile(
    const HelpAnalysis& analysis, EditorPlaces& places) {
  std::map<std::string, std::vector<EditorDiagnostic>> byFile;
  GuidePages guide;
  for (const Diagnostic& warning : analysis.Warnings) {
    // The command line's warnings belong to no file the editor shows.
    if (warning.Place.File.empty()) continue;
    byFile[warning.Place.File].push_back(WarningDiagnostic(warning, places, guide));
  }
  if (analysis.Error) {
    const OutlinePlace place = PlaceOfError(analysis, places);
    byFile[place.Path].push_back(ErrorDiagnostic(analysis, place, places));
  }
  return byFile;
}

nlohmann::json DiagnosticJson(const EditorDiagnostic& diagnostic) {
  nlohmann::json json = {{"range", RangeJson(diagnostic.Range)},
                         {"severity", diagnostic.Severity},
                         {"source", "leafwright"},
                         {"message", diagnostic.Message}};
  if (!diagnostic.Code.empty()) {
    json["code"] = diagnostic.Code;
    json["codeDescription"] = {{"href", diagnostic.CodeUrl}};
  }
  if (diagnostic.Related) {
    json["relatedInformation"] = {
        {{"location",
          {{"uri", diagnostic.Related->Uri}, {"range", RangeJson(diagnostic.Related->Range)}}},
         {"message", diagnostic.Related->Message}}};
  }
  if (diagnostic.Replacement) {
    json["data"] = {{"replacement",
                     {{"range", RangeJson(diagnostic.Replacement->Range)},
                      {"newText", diagnostic.Replacement->NewText}}}};
  }
  return json;
}

// The text of RangeJson(range).dump(): a large help has thousands of ranges to publish.
void AppendRange(std::string& json, const EditorRange& range) {
  json += R"({"end":{"character":)";
  AppendJsonNumber(json, range.EndColumn);
  json += R"(,"line":)";
  AppendJsonNumber(json, range.EndLine);
  json += R"(},"start":{"character":)";
  AppendJsonNumber(json, range.StartColumn);
  json += R"(,"line":)";
  AppendJsonNumber(json, range.StartLine);
  json += "}}";
}

// The text of DiagnosticJson(diagnostic).dump() without the edit, its keys in the same order.
void AppendPublished(std::string& json, const EditorDiagnostic& diagnostic) {
  json += '{';
  if (!diagnostic.Code.empty()) {
    json += R"("code":)";
    AppendJsonString(json, diagnostic.Code);
    json += R"(,"codeDescription":{"href":)";
    AppendJsonString(json, diagnostic.CodeUrl);
    json += "},";
  }
  json += R"("message":)";
  AppendJsonString(json, diagnostic.Message);
  json += R"(,"range":)";
  AppendRange(json, diagnostic.Range);
  if (diagnostic.Related) {
    json += R"(,"relatedInformation":[{"location":{"range":)";
    AppendRange(json, diagnostic.Related->Range);
    json += R"(,"uri":)";
    AppendJsonString(json, diagnostic.Related->Uri);
    json += R"(},"message":)";
    AppendJsonString(json, diagnostic.Related->Message);
    json += "}]";
  }
  json += R"(,"severity":)";
  AppendJsonNumber(json, diagnostic.Severity);
  json += R"(,"source":"leafwright"})";
}

std::string PublishMessage(const std::string& uri,
                           const std::vector<EditorDiagnostic>& diagnostics) {
  std::string json =
      R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[)";
  for (const EditorDiagnostic& diagnostic : diagnostics) {
    if (&diagnostic != &diagnostics.front()) json += ',';
    AppendPublished(json, diagnostic);
  }
  json += R"(],"uri":)";
  AppendJsonString(json, uri);
  json += "}}";
  return json;
}

}  // namespace

std::map<std::string, nlohmann::json> DiagnosticsByFile(const HelpAnalysis& analysis,
                                                        EditorPlaces& places) {
  std::map<std::string, nlohmann::json> byFile;
  for (const auto& [path, diagnostics] : EditorDiagnosticsByFile(analysis, places)) {
    nlohmann::json& json = byFile[path];
    for (const EditorDiagnostic& diagnostic : diagnostics)
      json.push_back(DiagnosticJson(diagnostic));
  }
  return byFile;
}

std::vector<std::string> PublishedDiagnostics(const HelpAnalysis& analysis, EditorPlaces& places,
                                              std::set<std::string>& withDiagnostics) {
  std::map<std::string, std::vector<EditorDiagnostic>> byFile =
      EditorDiagnosticsByFile(analysis, places);
  std::set<std::string> now;
  for (const auto& [path, diagnostics] : byFile) now.insert(path);
  for (const std::string& path : analysis.HelpFiles) byFile.try_emplace(path);
  for (const std::string& path : withDiagnostics) byFile.try_emplace(path);
  withDiagnostics = std::move(now);
  std::vector<std::string> published;
  // The quick fixes are made afresh when asked for: a large help publishes less.
  for (const auto& [path, diagnostics] : byFile)
    published.push_back(PublishMessage(places.Uri(path), diagnostics));
  return published;
}

std::string NoDiagnostics(const std::string& uri) {
  return PublishMessage(uri, {});
}
