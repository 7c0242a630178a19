#include "convert/image_names.h"

#include <string_view>

#include "platform/file_system.h"
#include "text/byte_string.h"
#include "text/code_page.h"

namespace {

const std::string kImageFolder = "HelpImg/";

bool IsPathDelimiter(char byte) {
  const std::string_view platformDelimiters = platform::PathDelimiters();
  return byte == '/' || byte == '\\' || platformDelimiters.find(byte) != std::string_view::npos;
}

// The name comes from the source and steers a rename, so it must name a file inside the image
// folder and nothing else.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (ByteTypeCursor cursor(name); !cursor.AtEnd(); cursor.Advance()) {
    if (cursor.IsSingle() && IsPathDelimiter(name[cursor.Index()])) return false;
  }
  return true;
}

}  // namespace

// The detour over "temp" makes the rename work on file systems that ignore case.
void ImageNameFixer::Fix(const std::string& imageName) {
  if (!enabled_ || !IsPlainFileName(imageName)) return;
  const std::string original = kImageFolder + imageName;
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
