#include "convert/image_names.h"

#include <string_view>

#include "platform/file_system.h"
#include "text/byte_string.h"
#include "text/double_byte.h"

namespace {

const std::string kImageFolder = "HelpImg/";

bool IsPathDelimiter(char byte) {
  const std::string_view platformDelimiters = platform::PathDelimiters();
  return byte == '/' || byte == '\\' || platformDelimiters.find(byte) != std::string_view::npos;
}

// The name comes from the source and steers a rename, so it must name a file inside the image
// folder and nothing else.
bool IsPlainFileName(const std::string& name, const CodePage& codePage) {
  if (name.empty() || name == "." || name == "..") return false;
  for (ByteTypeCursor cursor(name, codePage); !cursor.AtEnd(); cursor.Advance()) {
    if (cursor.IsSingle() && IsPathDelimiter(name[cursor.Index()])) return false;
  }
  return true;
}

}  // namespace

// The image's file as Windows finds it: under the name, else the one file whose name equals it
// ignoring case; none when several do.
std::string ImageNameFixer::FoundImage(const std::string& imageName) {
  const std::string path = kImageFolder + imageName;
  const std::vector<std::string> variants = files_.CaseVariants(path, codePage_);
  if (variants.empty()) return path;
  if (variants.size() == 1) return variants.front();
  if (report_ != nullptr) {
    Diagnostic warning;
    warning.Kind = DiagnosticKind::Image;
    warning.Message = "image '" + imageName + "': '" + variants[0] + "' and '" + variants[1] +
                      "' both match it ignoring case, so neither is renamed";
    report_->Report(std::move(warning));
  }
  return {};
}

// The detour over "temp" makes the rename work on file systems that ignore case.
void ImageNameFixer::Fix(const std::string& imageName) {
  if (!enabled_ || !IsPlainFileName(imageName, codePage_)) return;
  const std::string original = FoundImage(imageName);
  if (original.empty()) return;
  const std::string temporary = kImageFolder + "temp";
  const std::string lowered = kImageFolder + AsciiLowerCase(imageName);
  if (!files_.RenameNoReplace(original, temporary)) return;
  // A name like "Temp" already stands under its lower-case name.
  if (lowered == temporary) return;
  // The image must never stay behind under the temporary name.
  if (!files_.RenameNoReplace(temporary, lowered)) {
    files_.RenameNoReplace(temporary, original);
  }
}
