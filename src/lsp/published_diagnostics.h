#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "lsp/editor_places.h"
#include "lsp/help_analysis.h"

// The diagnostics of the help's files by path: each warning at its place, with its kind as the
// code, its note as related information and, when a name was likely meant, the edit that puts it
// in ("data": {"replacement": TextEdit}); the error that ended the conversion on its line.
std::map<std::string, nlohmann::json> DiagnosticsByFile(const HelpAnalysis& analysis,
                                                        EditorPlaces& places);

// The "textDocument/publishDiagnostics" notifications as JSON text, without the edits, for every
// file of the help and every file in `withDiagnostics` (those that had some before get an empty
// list, so that old ones clear). `withDiagnostics` becomes the files that have some now.
std::vector<std::string> PublishedDiagnostics(const HelpAnalysis& analysis, EditorPlaces& places,
                                              std::set<std::string>& withDiagnostics);

// The notification that the file of `uri` has no diagnostics, as JSON text.
std::string NoDiagnostics(const std::string& uri);
