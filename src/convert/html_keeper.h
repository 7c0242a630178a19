#pragma once

#include <string>

#include "convert/line_origin.h"
#include "text/string_list.h"

// One output HTML file in memory.
class THTMLKeeper {
 public:
  explicit THTMLKeeper(std::string fileName) : FileName(std::move(fileName)) {}

  TStringList Lines;
  LineOrigins Origins;         // one per line when warnings are on, else none
  const std::string FileName;  // relative to the output folder
};
