#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/diagnostics.h"

// The options that choose, kind by kind, what becomes of the help's warnings, spelt as compilers
// spell them: "-WKIND" reports the kind, "-Wno-KIND" does not, "-Werror=KIND" makes it fail the
// run and "-Wno-error=KIND" makes it a warning again. KIND is any name that KindName gives.

// True for one of the four forms with a known kind.
bool IsWarningOption(std::string_view option);

// The warning option that an unknown one likely meant, in the same form ("-Wno-lnk" gives
// "-Wno-link"); empty when no kind is clearly close.
std::string ClosestWarningOption(std::string_view option);

// The options applied in turn, a later one winning over an earlier one for the same kind; text
// that IsWarningOption refuses is passed over.
KindChoices KindChoicesOf(const std::vector<std::string>& options);
