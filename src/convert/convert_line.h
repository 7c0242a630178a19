#pragma once

#include <string>
#include <string_view>

#include "convert/help_tables.h"
#include "convert/image_names.h"

// Where a page stands in the reading sequence, as the second conversion knows it. kNoNeighbour
// stands for a neighbour that the page does not have.
struct PagePlace {
  static constexpr std::string_view kNoNeighbour = "-";

  std::string_view Previous;
  std::string_view Next;
  int Number;  // 0-based; the first page shows no number
};

// The inline markup of text lines: "%topic%" references, "@name@" variables, "$" line breaks, and
// "#" lines that stay as they are. Every text line is converted twice: first by the scan, when
// only what stands above it is known, then by the linking pass with the whole index, the page's
// neighbours and its number. Whatever the first conversion cannot resolve it writes back so that
// the second tries again.
class InlineConverter {
 public:
  InlineConverter(const HelpTables& tables, ImageNameFixer& images)
      : tables_(tables), images_(images) {}

  std::string FirstConversion(std::string_view trimmedLine);
  std::string SecondConversion(std::string_view trimmedLine, const PagePlace& place);
  // False when a conversion gives the line back as it stands: it has no mark and is no "#" line.
  static bool HasMarkup(std::string_view trimmedLine);

  // The running number of "@num@", which "@numrest@" sets to 1; the linking pass goes on from
  // where the scan left it.
  int Counter = 0;

 private:
  std::string ConvertLine(std::string_view line, const PagePlace& place);
  // The two resolutions: each appends what the name stands for to `result`.
  void ResolveVariable(std::string name, const PagePlace& place, std::string& result);
  void ResolveReference(std::string name, std::string& result);

  const HelpTables& tables_;
  ImageNameFixer& images_;
};
