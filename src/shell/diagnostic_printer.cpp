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
  // Written in blocks, since stderr writes every insertion at once.
  constexpr std::size_t kBlockBytes = 1 << 16;
  const int codePage = codePage_;
  const ShownText terminal = [codePage](std::string_view text) {
    return platform::TerminalText(text, codePage);
  };
  const ShownText utf8 = [codePage](std::string_view text) {
    return platform::Utf8Text(text, codePage);
  };
  std::string block;
  for (const Diagnostic& diagnostic : diagnostics) {
    block += json_ ? DiagnosticJson(diagnostic, utf8, currentFolder_)
                   : DiagnosticText(diagnostic, terminal, currentFolder_);
    if (copy_ != nullptr) {
      std::string text = DiagnosticText(diagnostic, utf8, currentFolder_);
      if (text.ends_with('\n')) text.pop_back();
      copy_->push_back(std::move(text));
    }
    if (block.size() >= kBlockBytes) {
      out_ << block;
      block.clear();
    }
  }
  out_ << block << std::flush;
}
