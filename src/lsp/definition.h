#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "lsp/editor_places.h"
#include "lsp/help_analysis.h"

// Where the name at a byte column is defined: a topic's heading (or, for another help's topic, its
// record in the list that "!associate" names), a definition's "!def" line, a heading command's
// line in the host's INI file, or the file that a directive names. Null when
// there is none.
nlohmann::json Definition(const HelpAnalysis& analysis, const std::string& programFolder,
                          const std::string& path, int line, std::size_t column,
                          EditorPlaces& places);
