#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "lsp/editor_places.h"
#include "lsp/help_analysis.h"

// The places of the topic or definition at a byte column across the help's files, as locations;
// the defining place only when asked for.
nlohmann::json References(const HelpAnalysis& analysis, const std::string& path, int line,
                          std::size_t column, bool withDefinition, EditorPlaces& places);

// Why a rename cannot be made; its message is for the author.
struct RenameRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The workspace edit that renames the topic or definition at a byte column everywhere in the
// help's files. Refuses a name that is taken or empty, that holds a blank, a mark, a line break
// or a NUL, starts with a heading's mark ("#", "+", "]") or has characters the code page lacks.
nlohmann::json Rename(const HelpAnalysis& analysis, const std::string& path, int line,
                      std::size_t column, const std::string& newName, EditorPlaces& places);
