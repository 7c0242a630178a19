#pragma once

#include <string>

#include "convert/diagnostics.h"

// The page of the author's guide that explains a warning kind: "w-KIND.html" where the guide is
// installed. Every link from a warning to its explanation is made here.
std::string GuidePageUrl(DiagnosticKind kind);
