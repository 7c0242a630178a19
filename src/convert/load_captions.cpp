#include <array>

#include "convert/leafwright.h"
#include "convert/text_file_reader.h"
#include "text/byte_string.h"
#include "text/str_function.h"

namespace {

// The caption as the host shows it, stored with "_" for blanks, without "&" and without the
// double quotes around it.
std::string CaptionOf(std::string field) {
  ReplaceChar(field, ' ', '_');
  RemoveChar(field, '&');
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
  return field;
}

}  // namespace

void TLeafwright::LoadCaptions(const std::string& path) {
  TextFileReader reader(path);
  // Skipping is a flag, not a depth: the first "}" after a skipped block's opening ends it.
  bool inForm = false;
  bool skipping = false;
  std::array<std::string, 11> fields;
  std::string line;
  while (reader.ReadLine(line)) {
    const int count = SplitFieldsUnquoted(line, ' ', fields.data(), 10, false);
    // A line without fields matches no rule; no field of an earlier line stands in for its own.
    if (count == 0) continue;
    if (skipping) {
      if (fields[0] == "}") skipping = false;
    } else if (inForm && count >= 3) {
      Captions.Add(AsciiLowerCase(fields[1]) + "=" + CaptionOf(fields[2]));
    } else if (inForm && fields[0] == "}") {
      inForm = false;
    } else if (count >= 2 && fields[1] == "{") {
      if (AsciiLowerCase(fields[0]) == "form") {
        inForm = true;
      } else {
        skipping = true;
      }
    }
  }
}
