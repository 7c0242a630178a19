#include "lsp/code_actions.h"

#include <utility>

#include "lsp/diagnostics.h"
#include "lsp/file_uri.h"

namespace {

std::pair<int, int> Position(const nlohmann::json& position) {
  return {position["line"], position["character"]};
}

bool Touches(const nlohmann::json& a, const nlohmann::json& b) {
  return Position(a["start"]) <= Position(b["end"]) && Position(b["start"]) <= Position(a["end"]);
}

}  // namespace

nlohmann::json QuickFixes(const HelpAnalysis& analysis, const std::string& path,
                          const nlohmann::json& range, EditorPlaces& places) {
  nlohmann::json fixes = nlohmann::json::array();
  const auto byFile = DiagnosticsByFile(analysis, places);
  const auto diagnostics = byFile.find(path);
  if (diagnostics == byFile.end()) return fixes;
  for (const nlohmann::json& diagnostic : diagnostics->second) {
    if (!diagnostic.contains("data") || !Touches(diagnostic["range"], range)) continue;
    const nlohmann::json& replacement = diagnostic["data"]["replacement"];
    fixes.push_back(
        {{"title", "replace with '" + replacement["newText"].get<std::string>() + "'"},
         {"kind", "quickfix"},
         {"diagnostics", {diagnostic}},
         {"isPreferred", true},
         {"edit", {{"changes", {{UriOfPath(path), {replacement}}}}}}});
  }
  return fixes;
}
