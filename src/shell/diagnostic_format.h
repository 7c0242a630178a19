#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "convert/diagnostics.h"

// How a diagnostic reads on stderr. `shown` turns the help's bytes (names in messages) into the
// character set of the reader; paths below `currentFolder` are shown relative to it.
using ShownText = std::function<std::string(std::string_view)>;
// The columns that text as `shown` gives it takes on the reader's terminal.
using ShownColumns = std::function<std::size_t(std::string_view)>;

// "FILE:LINE:COL: warning: MESSAGE; did you mean 'NAME'? [-WKIND]", then a "note:" line when the
// diagnostic has one; each line ends with "\n". "leafwright:" stands in for FILE on the command
// line. A warning that -Werror=KIND makes an error reads "error: ... [-Werror=KIND]". `excerpt`,
// the source line under it (see SourceExcerpt), comes right below the first line.
std::string DiagnosticText(const Diagnostic& diagnostic, const ShownText& shown,
                           const std::string& currentFolder, std::string_view excerpt = {});

// One JSON object on one line: file, line, column, severity, kind, message, suggestion, note;
// `utf8` must give UTF-8.
std::string DiagnosticJson(const Diagnostic& diagnostic, const ShownText& utf8,
                           const std::string& currentFolder);

// The source line of a diagnostic (its bytes, without the line end) as the reader sees it, and
// under it a caret at `column` (counted in bytes from 1), each followed by "\n"; the line alone
// for column 0. Tabs before the column stay tabs, so that the caret lines up however wide the
// terminal makes them.
std::string SourceExcerpt(std::string_view line, int column, const ShownText& shown,
                          const ShownColumns& columns);

// What one converted source gave.
struct SourceSummary {
  std::string Source;  // the parameter that named it
  std::size_t Pages = 0;
  std::size_t Headings = 0;
  std::optional<int> Warnings;  // none when the run looks for no mistakes
};

// "NAME: N pages, M headings, K warnings\n", singular for one.
std::string SummaryText(const SourceSummary& summary);

// {"summary":{"source":NAME,"pages":N,"headings":M,"warnings":K}} on one line; `utf8` as above.
std::string SummaryJson(const SourceSummary& summary, const ShownText& utf8);

// {"status":LINE} on one line: any other line of the run's own, such as the watch's.
std::string StatusJson(std::string_view line, const ShownText& utf8);
