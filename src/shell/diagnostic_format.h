#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "convert/diagnostics.h"

// How a diagnostic reads on stderr. `shown` turns the help's bytes (names in messages) into the
// character set of the reader; paths below `currentFolder` are shown relative to it.
using ShownText = std::function<std::string(std::string_view)>;

// "FILE:LINE:COL: warning: MESSAGE; did you mean 'NAME'? [-WKIND]", then a "note:" line when the
// diagnostic has one; each line ends with "\n". "leafwright:" stands in for FILE on the command
// line.
std::string DiagnosticText(const Diagnostic& diagnostic, const ShownText& shown,
                           const std::string& currentFolder);

// One JSON object on one line: file, line, column, severity, kind, message, suggestion, note;
// `utf8` must give UTF-8.
std::string DiagnosticJson(const Diagnostic& diagnostic, const ShownText& utf8,
                           const std::string& currentFolder);

// The place of an error that ended the batch, from its "FILE:LINE" location.
SourcePlace PlaceOfLocation(const std::string& location);
