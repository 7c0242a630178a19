#pragma once

#include <string>

#include "convert/diagnostics.h"
#include "platform/file_interface.h"

// Pages refer to images by lower-case names. When switched on (a third command-line parameter),
// each image a page names is renamed to that name in "HelpImg/" below the current folder.
class ImageNameFixer {
 public:
  // Names are bytes of the code page, which must outlive the fixer.
  ImageNameFixer(platform::FileInterface& files, bool enabled, const CodePage& codePage,
                 Diagnostics* report = nullptr)
      : files_(files), enabled_(enabled), codePage_(codePage), report_(report) {}

  // Renames "HelpImg/<name>" to its lower-case name; no rename replaces an existing file, and a
  // failure is not reported. As on Windows, a name missing in the folder renames the one file whose
  // name equals it ignoring case; when several do, none is renamed and `report` hears of it.
  // Names that would reach outside the folder are left alone.
  void Fix(const std::string& imageName);

 private:
  std::string FoundImage(const std::string& imageName);

  platform::FileInterface& files_;
  bool enabled_;
  const CodePage& codePage_;
  Diagnostics* report_;
};
