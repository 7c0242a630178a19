/*
 * Filters, deduplicates and queues what the conversion reports. Report builds a byte key from
 * place, kind and message, and only a key not seen before raises the counters and joins the queue
 * that TakeNew empties. Keys and counters outlive TakeNew, so a repeat stays dropped after the
 * first one was handed out.
 */
#include "convert/diagnostics.h"

std::string_view KindName(DiagnosticKind kind) {
  return WarningKindOf(kind).Name;
}

std::optional<DiagnosticKind> KindNamed(std::string_view name) {
  for (const WarningKind& row : kWarningKinds) {
    if (row.Name == name) return row.Kind;
  }
  return std::nullopt;
}

namespace {

template <typename Number>
void AppendBytes(std::string& key, Number number) {
  key.append(reinterpret_cast<const char*>(&number), sizeof number);
}

}  // namespace

void Diagnostics::Report(Diagnostic diagnostic) {
  if (!enabled_) return;
  // An error passes even when its kind is turned off.
  if (diagnostic.Level == Severity::Warning && choices_.Off.contains(diagnostic.Kind)) return;
  // An included file read twice, or a line converted twice, must not report its place twice.
  std::string key;
  // The numbers have a fixed width, so the key needs no separators: the message starts at the same
  // byte in each key.
  key.reserve(sizeof(std::size_t) + 2 * sizeof(int) + 1 + diagnostic.Message.size());
  AppendBytes(key, FileNumber(diagnostic.Place.File));
  AppendBytes(key, diagnostic.Place.Line);
  AppendBytes(key, diagnostic.Place.Column);
  key += static_cast<char>(diagnostic.Kind);
  key += diagnostic.Message;
  if (!places_.insert(std::move(key)).second) return;
  if (diagnostic.Level == Severity::Warning) {
    ++warningCount_;
    diagnostic.AsError = choices_.Errors.contains(diagnostic.Kind);
    if (diagnostic.AsError) ++errorKindCount_;
  }
  fresh_.push_back(std::move(diagnostic));
}

// Most diagnostics in a row name the same file.
std::size_t Diagnostics::FileNumber(const std::string& file) {
  if (!files_.empty() && files_.back() == file) return files_.size() - 1;
  const auto [number, isNew] = fileNumbers_.try_emplace(file, files_.size());
  if (isNew) files_.push_back(file);
  return number->second;
}

std::vector<Diagnostic> Diagnostics::TakeNew() {
  std::vector<Diagnostic> fresh = std::move(fresh_);
  fresh_.clear();
  return fresh;
}
