#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "lsp/editor_places.h"
#include "lsp/help_analysis.h"

// The quick fixes for the warnings of a file that touch an editor range: "replace with 'install'"
// where a name was likely meant.
nlohmann::json QuickFixes(const HelpAnalysis& analysis, const std::string& path,
                          const EditorRange& range, EditorPlaces& places);
