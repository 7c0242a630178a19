/*
 * Looks at the bytes of the help's files one by one and holds back the code page verdict until
 * Finish. Check warns of a byte-order mark at once but only records the first misfit, because the
 * advice depends on what HostFile learns from host files that may come later. Finish then words
 * the warning from both.
 */
#include "convert/encoding_check.h"

#include <algorithm>

#include "convert/code_page_fit.h"
#include "text/byte_string.h"

bool StartsWithByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF");
}

void EncodingCheck::Check(std::string_view bytes, const std::string& path) {
  if (StartsWithByteOrderMark(bytes)) {
    Warn({path, 1, 1},
         "the source starts with a UTF-8 byte-order mark, which its first line is read with: "
         "save it without the mark");
  }
  if (misfitSaid_) return;
  const std::size_t misfit = FirstMisfit(bytes, codePage_);
  if (misfit == std::string_view::npos) return;
  const int fitting = FittingCodePage(bytes, codePage_);
  // No other code page fits either, so nothing is recorded and a later file may still supply the
  // misfit.
  if (fitting == 0) return;
  misfitSaid_ = true;
  const std::string_view before = bytes.substr(0, misfit);
  const std::size_t lineStart = before.find_last_of('\n');
  const auto line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
  // Columns count from 1: with the last newline at offset 2 and the misfit at offset 5, the column
  // is 3; on the first line, offset 5 gives column 6.
  const auto column =
      static_cast<int>(lineStart == std::string_view::npos ? misfit + 1 : misfit - lineStart);
  misfit_ = Misfit{{path, line, column}, codePage_, fitting};
}

void EncodingCheck::HostFile(std::string_view bytes) {
  // Pure ASCII reads the same in either code page, so such a host file is no evidence for the
  // run's.
  const bool beyondAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  if (beyondAscii && FirstMisfit(bytes, codePage_) == std::string_view::npos) {
    hostInRunPage_ = true;
  }
}

// The other code page is the fix only when the host's files are not text of the run's: a source
// saved in the wrong one is saved again instead.
void EncodingCheck::Finish() {
  if (!misfit_) return;
  const std::string run = IntToStr(misfit_->codePage);
  const std::string other = IntToStr(misfit_->fitting);
  Warn(misfit_->place, "the source's bytes are not text of code page " + run +
                           " but are of code page " + other +
                           (hostInRunPage_ ? ", while the host's files are in code page " + run +
                                                 ": save the source in code page " + run
                                           : ": convert it with '--codepage " + other + "'"));
  // A second Finish reports nothing, and misfitSaid_ stays set, so no later file records another
  // misfit.
  misfit_.reset();
}

void EncodingCheck::Warn(SourcePlace place, std::string message) {
  report_.Report({std::move(place),
                  Severity::Warning,
                  DiagnosticKind::Encoding,
                  std::move(message),
                  {},
                  {},
                  {}});
}
