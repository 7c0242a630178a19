/*
 * Turns the replacements that DiagnosticsByFile attaches to warnings into quick fixes for the
 * editor. Each request computes the diagnostics afresh, picks those of the asked path, and makes
 * one fix of each that carries "data" and touches the editor's range. A path without diagnostics
 * gives an empty array.
 */
#include "lsp/code_actions.h"

#include <utility>

#include "lsp/published_diagnostics.h"

namespace {

using Position = std::pair<int, int>;
using Span = std::pair<Position, Position>;

Span SpanOf(const EditorRange& range) {
  return {{range.StartLine, range.StartColumn}, {range.EndLine, range.EndColumn}};
}

// The range of a diagnostic of ours.
Span SpanOf(const nlohmann::json& range) {
  return {{range["start"]["line"], range["start"]["character"]},
          {range["end"]["line"], range["end"]["character"]}};
}

// Pairs compare by line, then by column, and both ends count as inside: a bare cursor at column 10
// still touches a name at columns 4 to 10.
bool Touches(const Span& a, const Span& b) {
  return a.first <= b.second && b.first <= a.second;
}

}  // namespace

nlohmann::json QuickFixes(const HelpAnalysis& analysis, const std::string& path,
                          const EditorRange& range, EditorPlaces& places) {
  const Span wanted = SpanOf(range);
  nlohmann::json fixes = nlohmann::json::array();
  const auto byFile = DiagnosticsByFile(analysis, places);
  const auto diagnostics = byFile.find(path);
  if (diagnostics == byFile.end()) return fixes;
  for (const nlohmann::json& diagnostic : diagnostics->second) {
    if (!diagnostic.contains("data") || !Touches(SpanOf(diagnostic["range"]), wanted)) continue;
    const nlohmann::json& replacement = diagnostic["data"]["replacement"];
    fixes.push_back({{"title", "replace with '" + replacement["newText"].get<std::string>() + "'"},
                     {"kind", "quickfix"},
                     {"diagnostics", {diagnostic}},
                     {"isPreferred", true},
                     {"edit", {{"changes", {{places.Uri(path), {replacement}}}}}}});
  }
  return fixes;
}
