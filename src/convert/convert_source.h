#pragma once

#include <string>

#include "convert/leafwright.h"
#include "platform/file_interface.h"

// What one converted source gave, for the progress line.
struct ConversionResult {
  int Pages = 0;
  int Headings = 0;
  int Warnings = 0;
};

// The whole conversion of one source, in its fixed order: Create, ScanSource (which writes
// "Index.lst"), "Navi.html", LinkPages (which writes the pages in order) and the navigation pages.
// The second conversion raises no error, and a failed page write is raised only once every page
// has had its second conversion, so linking page by page leaves the same files behind as linking
// every page before the first is written. A LeafwrightError ends it where it is raised; what was
// written before stays. The help's mistakes go to `report`, which keeps what was reported
// up to an error.
ConversionResult ConvertSource(platform::FileInterface& files, const std::string& sourcePath,
                               const std::string& startTopic, const std::string& outputFolder,
                               const ConvertSettings& settings, Diagnostics& report);
