#include "lsp/diagnostics.h"

#include "lsp/code_page_text.h"
#include "lsp/file_uri.h"

namespace {

constexpr int kError = 1;

// "FILE:LINE" split into its path and 0-based line; the source's first line when unlocated.
OutlinePlace ErrorPlace(const HelpAnalysis& analysis, EditorPlaces& places) {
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

}  // namespace

std::vector<nlohmann::json> PublishedDiagnostics(const HelpAnalysis& analysis,
                                                 EditorPlaces& places) {
  std::map<std::string, nlohmann::json> byFile;
  for (const std::string& path : analysis.Outline.Files) byFile[path] = nlohmann::json::array();
  if (analysis.Error) {
    const OutlinePlace place = ErrorPlace(analysis, places);
    byFile[place.Path].push_back({{"range", places.Range(place)},
                                  {"severity", kError},
                                  {"source", "leafwright"},
                                  {"message", CodePageToEditorText(analysis.Error->what())}});
  }
  std::vector<nlohmann::json> published;
  for (auto& [path, diagnostics] : byFile) {
    published.push_back({{"uri", UriOfPath(path)}, {"diagnostics", std::move(diagnostics)}});
  }
  return published;
}
