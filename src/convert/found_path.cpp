/*
 * Turns the number of case variants found for a path into a choice: a single one replaces the
 * written path, while none or several leave it as it was written. A missing file is thus not
 * reported here unless variants compete for it; the caller gets a path that may name nothing.
 */
#include "convert/found_path.h"

namespace {

void WarnPath(const SourcePlace& place, std::string message, Diagnostics& report) {
  report.Report({place, Severity::Warning, DiagnosticKind::Path, std::move(message), {}, {}, {}});
}

}  // namespace

std::string FoundPath(platform::FileInterface& files, const std::string& folder,
                      const std::string& written, const SourcePlace& place, Diagnostics& report,
                      const CodePage& codePage) {
  const std::string path = folder + written;
  const std::vector<std::string> variants = files.CaseVariants(path, codePage);
  // The variants share the path's folder: each differs from `written` only in its last name.
  const auto spelt = [&](const std::string& variant) { return variant.substr(folder.size()); };
  // Only the last name is shown: for folder "help/" and variant "help/Main.txt", the warning says
  // "Main.txt".
  if (variants.size() == 1) {
    WarnPath(place,
             "'" + written + "' is spelt '" + spelt(variants.front()) +
                 "' on disk: read as Windows reads it, but the name must match the disk's in "
                 "case where letter case tells names apart",
             report);
    return variants.front();
  }
  // With three or more variants the message still names just the first two.
  if (variants.size() > 1) {
    WarnPath(place,
             "'" + written + "' is missing, and both '" + spelt(variants[0]) + "' and '" +
                 spelt(variants[1]) + "' differ from it only in case: neither is taken",
             report);
  }
  return path;
}
