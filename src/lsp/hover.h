#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "lsp/editor_places.h"
#include "lsp/help_analysis.h"

// What the help knows of the name at a byte column: a topic's index record, a definition's value,
// a host command's shortcut and caption. Null when there is nothing to show.
nlohmann::json Hover(const HelpAnalysis& analysis, const std::string& path, int line,
                     std::size_t column, EditorPlaces& places);
