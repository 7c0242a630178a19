#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "convert/warning_kinds.h"

// The mistakes in a help that reach its output without stopping the conversion, each reported at
// its place in the sources. The conversion reports into a Diagnostics; the shell prints them, and
// an editor may keep them in memory instead.

// The name that follows "-W": "reference", "duplicate-topic", ...
std::string_view KindName(DiagnosticKind kind);

// The kind of a name that KindName gives; none for any other text.
std::optional<DiagnosticKind> KindNamed(std::string_view name);

// What the warning options make of each kind: reported or not, and failing the run or not.
struct KindChoices {
  std::set<DiagnosticKind> Off;     // -Wno-KIND
  std::set<DiagnosticKind> Errors;  // -Werror=KIND
};

// A place in the sources: Line and Column count from 1; Column 0 where no single column applies,
// Line 0 where no line does, an empty File for the command line. Length counts the bytes from
// Column that the place covers; 0 where it covers the construct that starts there, up to a blank.
struct SourcePlace {
  std::string File;
  int Line = 0;
  int Column = 0;
  int Length = 0;
};

enum class Severity { Warning, Error };

// Message, Suggestion and NoteMessage hold names as bytes of the help's code page.
struct Diagnostic {
  SourcePlace Place;
  Severity Level = Severity::Warning;
  DiagnosticKind Kind = DiagnosticKind::Reference;
  std::string Message;
  std::string Suggestion;  // the name that was likely meant; empty when none is close
  SourcePlace NotePlace;   // a second place, when NoteMessage is not empty
  std::string NoteMessage;
  bool AsError = false;  // a warning of a kind that fails the run; set by Diagnostics
  // The written name that Suggestion takes the place of, for an editor's quick fix; Column 0
  // where the name does not stand in the source as it is.
  SourcePlace Replaced = {};
};

// Collects what the conversion reports, once per place and kind. A disabled collector takes
// nothing, and the conversion asks Enabled() before it does any checking work. A warning of a
// kind that `choices` turns off is dropped; one of a kind it makes an error is marked AsError.
class Diagnostics {
 public:
  explicit Diagnostics(bool enabled = true, KindChoices choices = {})
      : enabled_(enabled), choices_(std::move(choices)) {}

  bool Enabled() const { return enabled_; }
  void Report(Diagnostic diagnostic);

  int WarningCount() const { return warningCount_; }  // those marked AsError included
  int ErrorKindCount() const { return errorKindCount_; }
  // Hands out what was reported since the last call, for printing source by source.
  std::vector<Diagnostic> TakeNew();

 private:
  std::size_t FileNumber(const std::string& file);

  bool enabled_;
  KindChoices choices_;
  std::vector<Diagnostic> fresh_;
  int warningCount_ = 0;
  int errorKindCount_ = 0;
  // What was reported, by file number, line, column, kind and message: a help with a mistake on
  // every line keeps one short key for each.
  std::unordered_set<std::string> places_;
  std::vector<std::string> files_;
  std::unordered_map<std::string, std::size_t> fileNumbers_;
};
