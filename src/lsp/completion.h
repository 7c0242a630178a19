#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "lsp/help_analysis.h"

// The completion items for the text of a line before the cursor (code-page bytes): topics after
// "%", definitions after "@", images after "@#", directives after a leading "!", the sources beside
// `path` after "!include" (files of its extension) and the lists of index records (".lst") after
// "!associate".
nlohmann::json Completions(const HelpAnalysis& analysis, const std::string& path,
                           const std::string& linePrefix);
