#include "shell/diagnostic_printer.h"

#include <filesystem>

#include "platform/terminal_text.h"
#include "shell/diagnostic_format.h"

namespace {

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

}  // namespace

DiagnosticPrinter::DiagnosticPrinter(std::ostream& out, bool json, int codePage)
    : out_(out), json_(json), codePage_(codePage), currentFolder_(CurrentFolder()) {}

void DiagnosticPrinter::Print(const std::vector<Diagnostic>& diagnostics) {
  const int codePage = codePage_;
  for (const Diagnostic& diagnostic : diagnostics) {
    if (json_) {
      out_ << DiagnosticJson(
          diagnostic,
          [codePage](std::string_view text) { return platform::Utf8Text(text, codePage); },
          currentFolder_);
    } else {
      out_ << DiagnosticText(
          diagnostic,
          [codePage](std::string_view text) { return platform::TerminalText(text, codePage); },
          currentFolder_);
    }
  }
  out_ << std::flush;
}
