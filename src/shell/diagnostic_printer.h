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

  // Keeps every diagnostic printed from now on in `utf8Texts` as well, as text in UTF-8 with its
  // note, for the browser of the live preview.
  void CopyTo(std::vector<std::string>& utf8Texts) { copy_ = &utf8Texts; }

 private:
  std::ostream& out_;
  bool json_;
  int codePage_;
  std::string currentFolder_;
  std::vector<std::string>* copy_ = nullptr;
};
