#pragma once

#include <string>

#include "platform/file_interface.h"

// Pages refer to images by lower-case names. When switched on (a third command-line parameter),
// each image a page names is renamed to that name in "HelpImg/" below the current folder.
class ImageNameFixer {
 public:
  ImageNameFixer(platform::FileInterface& files, bool enabled) : files_(files), enabled_(enabled) {}

  // Renames "HelpImg/<name>" to its lower-case name; no rename replaces an existing file, and a
  // failure is not reported. Names that would reach outside the folder are left alone.
  void Fix(const std::string& imageName);

 private:
  platform::FileInterface& files_;
  bool enabled_;
};
