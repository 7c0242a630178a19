#pragma once

#include <string>

#include "convert/diagnostics.h"
#include "platform/file_interface.h"

// The file that a help names as `written` in `folder`, found as Windows finds it: a help written
// there may name a file in any case. When the path names no file but exactly one entry of its
// folder equals it ignoring case, that entry, with a `path` warning at `place` naming both
// spellings; the path itself otherwise, with a warning when several entries match it. Case is
// compared as the code page's system comparison does.
std::string FoundPath(platform::FileInterface& files, const std::string& folder,
                      const std::string& written, const SourcePlace& place, Diagnostics& report,
                      const CodePage& codePage);
