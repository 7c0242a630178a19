#pragma once

#include <functional>
#include <string>

#include "convert/convert_line.h"
#include "convert/help_pages.h"
#include "convert/inline_checks.h"

// The page's line as the scan made it, a heading's table made again from the heading's line (in
// `room`). `heading` is the number of the page's next heading, from 0, the lines asked in order.
std::string_view LineAsScanned(const HelpPages& pages, const HelpPage& page, int line,
                               std::size_t& heading, const HelpTables& tables, std::string& room);

// Gives every page its neighbours in the reading sequence that starts at the main page and converts
// each page line (a heading's table made again) a second time, now that neighbours, page numbers
// and the whole index are known. Once the main page is reached the chain never breaks again: the
// page after the main-end page links back to it. Each page goes to `linked` as soon as its lines
// are converted, with the text to write (lines ending in CR LF), and has let go of its lines by
// then, so that it can be written before the next one is converted. With `checks`, the lines are
// converted through them, to be checked.
void LinkPageSequence(HelpPages& pages, InlineConverter& converter, InlineChecks* checks,
                      const std::function<void(HelpPage&, std::string text)>& linked);
