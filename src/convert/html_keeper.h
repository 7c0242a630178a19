#pragma once

#include <string>

#include "text/string_list.h"

// One output HTML file in memory.
class THTMLKeeper {
 public:
  explicit THTMLKeeper(std::string fileName) : FileName(std::move(fileName)) {}

  TStringList Lines;
  const std::string FileName;  // relative to the output folder
};
