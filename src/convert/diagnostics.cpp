#include "convert/diagnostics.h"

#include <array>

std::string_view KindName(DiagnosticKind kind) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "reference",    "variable",  "image",       "duplicate-topic", "duplicate-page",
      "outside-page", "directive", "start-topic", "host-file",       "navigation",
      "source",       "link",      "path"};
  return kNames[static_cast<std::size_t>(kind)];
}

void Diagnostics::Report(Diagnostic diagnostic) {
  if (!enabled_) return;
  // An included file read twice, or a line converted twice, must not report its place twice.
  std::string key = diagnostic.Place.File;
  key += '\0';
  key += std::to_string(diagnostic.Place.Line) + ':' + std::to_string(diagnostic.Place.Column) +
         ':' + std::string(KindName(diagnostic.Kind)) + ':' + diagnostic.Message;
  if (!places_.insert(std::move(key)).second) return;
  if (diagnostic.Level == Severity::Warning) ++warningCount_;
  all_.push_back(std::move(diagnostic));
}

std::vector<Diagnostic> Diagnostics::TakeNew() {
  std::vector<Diagnostic> fresh(all_.begin() + static_cast<std::ptrdiff_t>(handedOut_), all_.end());
  handedOut_ = all_.size();
  return fresh;
}
