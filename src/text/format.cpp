#include "text/format.h"

std::string Format(std::string_view format, const std::vector<FormatArg>&) {
  return std::string(format);
}
