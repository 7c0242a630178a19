#include "convert/leafwright.h"

std::string TLeafwright::ConvertLine(const std::string& line, const std::string&,
                                     const std::string&, int) {
  return line;
}
