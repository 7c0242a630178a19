#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "lsp/editor_places.h"
#include "lsp/help_analysis.h"

// The "textDocument/publishDiagnostics" parameters for every file of the help: the error that
// ended the conversion on its line, empty lists for the other files so that old ones clear.
std::vector<nlohmann::json> PublishedDiagnostics(const HelpAnalysis& analysis,
                                                 EditorPlaces& places);
