#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "convert/diagnostics.h"
#include "shell/diagnostic_format.h"

// Prints diagnostics on a stream as each source's conversion gives them, in the text or the JSON
// form, with names turned from the help's code page into the reader's character set. With
// `sourceLines`, for a terminal, the text form shows each diagnostic's source line and a caret.
class DiagnosticPrinter {
 public:
  DiagnosticPrinter(std::ostream& out, bool json, int codePage, bool sourceLines = false);

  void Print(const std::vector<Diagnostic>& diagnostics);

  // Keeps every diagnostic printed from now on in `utf8Texts` as well, as text in UTF-8 with its
  // note, for the browser of the live preview.
  void CopyTo(std::vector<std::string>& utf8Texts) { copy_ = &utf8Texts; }

  // The run's own lines, in the same form: in JSON every line on the stream is one object.
  void PrintSummary(const SourceSummary& summary);
  // A line such as the watch's; in the text form as it stands.
  void PrintStatus(const std::string& line);
  // The error that ended a run: "FILE:LINE: error: MESSAGE" when it belongs to a source line or
  // `asDiagnostic` (a check, read by editors), else "leafwright: MESSAGE"; an error object in JSON.
  void PrintFailure(const LeafwrightError& error, bool asDiagnostic);

 private:
  // The source line and caret under a diagnostic on a terminal; empty elsewhere.
  std::string Excerpt(const Diagnostic& diagnostic, const ShownText& terminal);
  // The line's bytes without its line end; empty past the file's end or when it cannot be read.
  std::string_view SourceLine(const std::string& file, int line);

  std::ostream& out_;
  bool json_;
  int codePage_;
  bool sourceLines_;
  std::string currentFolder_;
  std::vector<std::string>* copy_ = nullptr;
  // The file whose lines were shown last, and where each of its lines starts: the warnings of one
  // file come together.
  std::string linesFile_;
  std::string linesBytes_;
  std::vector<std::size_t> lineStarts_;
};
