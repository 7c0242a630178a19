#pragma once

#include <nlohmann/json.hpp>

#include "lsp/editor_places.h"
#include "lsp/help_outline.h"

// The outline of one file: its pages, each with its headings, sub-items under their section.
nlohmann::json DocumentSymbols(const HelpOutline& outline, const std::string& path,
                               EditorPlaces& places);
