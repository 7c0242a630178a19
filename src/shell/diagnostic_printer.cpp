/*
 * Writes a run's diagnostics, summaries, status lines and final error to one stream, in the form
 * chosen at construction. Diagnostics go through Print, and PrintFailure sends an error there too
 * unless it can stand as a plain line. For the terminal, Excerpt fetches the source line through
 * SourceLine, which keeps the last file read in memory. Each printing method ends with a flush, so
 * a reader of the stream sees its lines at once.
 */
#include "shell/diagnostic_printer.h"

#include <filesystem>

#include "base/product.h"
#include "platform/disk_interface.h"
#include "platform/system_path.h"
#include "platform/terminal_text.h"
#include "shell/error_report.h"

namespace {

// On failure the result is empty, which ShownPath takes as no folder to cut off, so paths are
// shown whole.
std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : platform::PathOfSystemPath(folder);
}

// A source's bytes below 0x20 (but tabs) and DEL as "\x1B": an escape sequence in a name would
// otherwise act on the terminal, and no double-byte code page has them as a second byte.
std::string WithControlBytesEscaped(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative without the cast and would be
    // escaped as control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || c == '\t') {
      shown += c;
      continue;
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0xF];
  }
  return shown;
}

// The code page is captured by value, so the function does not depend on the printer.
ShownText Utf8Shown(int codePage) {
  return [codePage](std::string_view text) { return platform::Utf8Text(text, codePage); };
}

}  // namespace

// The stream is kept by reference and must outlive the printer. JSON switches source lines off
// here, so Excerpt need not look at json_.
DiagnosticPrinter::DiagnosticPrinter(std::ostream& out, bool json, int codePage, bool sourceLines)
    : out_(out),
      json_(json),
      codePage_(codePage),
      sourceLines_(sourceLines && !json),
      currentFolder_(CurrentFolder()) {}

std::string DiagnosticPrinter::Excerpt(const Diagnostic& diagnostic, const ShownText& terminal) {
  if (!sourceLines_ || diagnostic.Place.File.empty() || diagnostic.Place.Line <= 0) return {};
  const std::string_view line = SourceLine(diagnostic.Place.File, diagnostic.Place.Line);
  // An empty line, a line past the end and a file without bytes look the same here, and none of
  // them gets an excerpt.
  if (line.empty()) return {};
  return SourceExcerpt(line, diagnostic.Place.Column, terminal, platform::TerminalColumns);
}

// The result points into linesBytes_, so it must be used before a call for another file replaces
// those bytes.
std::string_view DiagnosticPrinter::SourceLine(const std::string& file, int line) {
  if (file != linesFile_) {
    linesFile_ = file;
    platform::DiskInterface disk;
    linesBytes_ = disk.ReadFile(file).Bytes;
    lineStarts_ = {0};
    // Each start is the byte after a "\n": "a\nbc\n" gives 0, 2 and 5, the last being an empty
    // third line. The increment also moves the next search past the "\n" just found.
    for (std::size_t at = 0; (at = linesBytes_.find('\n', at)) != std::string::npos;)
      lineStarts_.push_back(++at);
  }
  if (line < 1 || static_cast<std::size_t>(line) > lineStarts_.size()) return {};
  const std::size_t start = lineStarts_[line - 1];
  std::string_view text = std::string_view(linesBytes_).substr(start);
  text = text.substr(0, text.find('\n'));
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

void DiagnosticPrinter::Print(const std::vector<Diagnostic>& diagnostics) {
  // Written in blocks, since stderr writes every insertion at once.
  constexpr std::size_t kBlockBytes = 1 << 16;
  const int codePage = codePage_;
  const ShownText terminal = [codePage](std::string_view text) {
    return platform::TerminalText(WithControlBytesEscaped(text), codePage);
  };
  const ShownText utf8 = [codePage](std::string_view text) {
    return platform::Utf8Text(text, codePage);
  };
  std::string block;
  for (const Diagnostic& diagnostic : diagnostics) {
    if (json_) {
      block += DiagnosticJson(diagnostic, utf8, currentFolder_);
    } else {
      block += DiagnosticText(diagnostic, terminal, currentFolder_, Excerpt(diagnostic, terminal));
    }
    if (copy_ != nullptr) {
      // The copy is in the text form even when the stream gets JSON, and it has no excerpt. Only
      // the last line end goes; the one before a note stays.
      std::string text = DiagnosticText(diagnostic, utf8, currentFolder_);
      if (text.ends_with('\n')) text.pop_back();
      copy_->push_back(std::move(text));
    }
    // A block passes 65536 bytes by no more than its last diagnostic before it is written.
    if (block.size() >= kBlockBytes) {
      out_ << block;
      block.clear();
    }
  }
  out_ << block << std::flush;
}

void DiagnosticPrinter::PrintSummary(const SourceSummary& summary) {
  out_ << (json_ ? SummaryJson(summary, Utf8Shown(codePage_)) : SummaryText(summary)) << std::flush;
}

void DiagnosticPrinter::PrintStatus(const std::string& line) {
  out_ << (json_ ? StatusJson(line, Utf8Shown(codePage_)) : line + '\n') << std::flush;
}

void DiagnosticPrinter::PrintFailure(const LeafwrightError& error, bool asDiagnostic) {
  // An error at a source line reads as compilers print one, in every run, so that editors'
  // problem matchers see it.
  if (!json_ && !asDiagnostic && error.Location().empty()) {
    out_ << WithControlBytesEscaped(ErrorLine(error)) << '\n';
    if (!error.Note().empty()) {
      out_ << kMessagePrefix << "note: " << WithControlBytesEscaped(error.Note()) << '\n';
    }
    out_ << std::flush;
    return;
  }
  Diagnostic failure;
  // Column 0 gives "FILE:LINE: error: " and an excerpt without a caret. With no file, PlaceText
  // puts the program's name there instead.
  failure.Place = {error.Place().File, error.Place().Line, 0};
  failure.Level = Severity::Error;
  failure.Message = error.what();
  failure.NoteMessage = error.Note();
  Print({failure});
}
