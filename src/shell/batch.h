#pragma once

#include <string>
#include <vector>

#include "convert/diagnostics.h"
#include "platform/file_interface.h"
#include "shell/diagnostic_printer.h"

struct BatchResult {
  std::string OutputFolder;
  std::size_t Pages = 0;     // of all sources together
  std::size_t Headings = 0;  // heading lines, of all sources together
};

// Timer1Timer's batch: converts every parameter that names an existing source file, relative to
// the program folder, in its own folder. A parameter beginning with "-" right after a source is
// that source's start topic; any other one is ignored. A third parameter of any kind switches on
// the fixing of image names, as the host passes one for it; `fixImageNames` does without one.
// Returns OutputFolder, the folder of the last parameter taken as a
// source name, whether or not that file exists; empty when there is none.
//
// Each source's diagnostics go to `report` and are printed by `printer` as soon as the source is
// converted, followed by its summary ("NAME: N pages, M headings, K warnings") when `progress`
// is set; a parameter that names no file is a warning and changes nothing else, and so is one
// that spells an option of the program's own. A
// LeafwrightError ends the batch: what was written so far stays, and what was reported before it
// stays in `report`, not yet printed. Every file is read and written through `files`; names and
// sources are bytes of `codePage`.
BatchResult RunBatch(platform::FileInterface& files, const std::vector<std::string>& parameters,
                     const std::string& programFolder, bool progress, bool fixImageNames,
                     const CodePage& codePage, Diagnostics& report, DiagnosticPrinter& printer);
