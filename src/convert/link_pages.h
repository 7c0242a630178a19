#pragma once

#include <functional>

#include "convert/convert_line.h"
#include "convert/help_pages.h"

// Gives every page its neighbours in the reading sequence that starts at the main page and
// converts each page line a second time, now that neighbours, page numbers and the whole index are
// known. Once the main page is reached the chain never breaks again: the page after the main-end
// page links back to it. Each page goes to `linked` as soon as its lines are converted, so that it
// can be written and let go before the next one is converted.
void LinkPageSequence(HelpPages& pages, InlineConverter& converter,
                      const std::function<void(THTMLKeeper&)>& linked);
