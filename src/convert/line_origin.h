#pragma once

#include <cstdint>
#include <vector>

// Where a written line comes from: the source line that made it, so that what is found in the
// written files is reported where the author can mend it. A line written as the source writes it
// (a "#" line, a text line up to its first mark) keeps the column of its first byte, so that a
// column in that part maps back; a line the converter made keeps the column of what made it.
// A help has hundreds of thousands of lines: each origin is kept in 16 bytes, its file by number.
struct LineOrigin {
  std::uint32_t File = 0;  // in the converter's numbering of its source files
  std::int32_t Line = 0;
  std::int32_t Column = 0;
  std::uint16_t Verbatim = 0;  // how many of the written line's first bytes stand as in the source
  // Made by a mistake that is reported already (a page outside the help, a start topic without a
  // heading): its links lead nowhere because of it, and are not reported again.
  bool Quiet = false;
  // Holds no link and no anchor (a heading's table around a plain title): the link check passes
  // over it without reading its many attributes.
  bool NoLinksOrAnchors = false;
};

// One per line of a written file, kept only when warnings are on.
using LineOrigins = std::vector<LineOrigin>;
