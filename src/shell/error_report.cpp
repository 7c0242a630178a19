/*
 * Builds the stderr line, the box text and the box caption for an error that ends the batch. Line
 * and box share LocatedMessage, so both name the source place.
 */
#include "shell/error_report.h"

#include "base/product.h"
#include "text/byte_string.h"

namespace {

std::string LocatedMessage(const LeafwrightError& error) {
  if (error.Location().empty()) return error.what();
  return error.Location() + ": " + error.what();
}

}  // namespace

std::string ErrorLine(const LeafwrightError& error) {
  return kMessagePrefix + LocatedMessage(error);
}

std::string ErrorBoxText(const LeafwrightError& error) {
  std::string text = LocatedMessage(error);
  // "!" sorts below "." and gets none.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string ApplicationTitle(const std::string& programFile, const CodePage& codePage) {
  std::string name = programFile.substr(FolderPart(programFile, codePage).size());
  name = name.substr(0, name.find('.'));
  // A name such as ".exe" ends up empty, and front() needs a character.
  if (name.empty()) return name;
  return name.front() + AsciiLowerCase(std::string_view(name).substr(1));
}
