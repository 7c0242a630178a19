#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "convert/diagnostics.h"

// Prints diagnostics on a stream as each source's conversion gives them, in the text or the JSON
// form, with names turned from the help's code page into the reader's character set.
class DiagnosticPrinter {
 public:
  DiagnosticPrinter(std::ostream& out, bool json, int codePage);

  void Print(const std::vector<Diagnostic>& diagnostics);

 private:
  std::ostream& out_;
  bool json_;
  int codePage_;
  std::string currentFolder_;
};
