#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/file_interface.h"

struct BatchResult {
  std::string OutputFolder;
  std::size_t Pages = 0;     // of all sources together
  std::size_t Headings = 0;  // heading lines, of all sources together
};

// Timer1Timer's batch: converts every parameter that names an existing source file, relative to
// the program folder, in its own folder. A parameter beginning with "-" right after a source is
// that source's start topic; any other one is ignored. A third parameter of any kind switches on
// the fixing of image names. Returns OutputFolder, the folder of the last parameter taken as a
// source name, whether or not that file exists; empty when there is none.
//
// One line per converted source goes to `progress` ("NAME: N pages, M headings") unless it is
// null; a parameter that names no file gets a warning line on `warnings` and changes nothing else.
// A LeafwrightError ends the batch: what was written so far stays.
// Every file is read and written through `files`.
BatchResult RunBatch(platform::FileInterface& files, const std::vector<std::string>& parameters,
                     const std::string& programFolder, std::ostream* progress,
                     std::ostream& warnings);
