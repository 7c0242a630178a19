#include "platform/program_icon.h"

#include <iterator>

namespace platform {
namespace {
// An XPM file is the source of a C array of strings; the Windows build turns the same picture
// into its program icon.
#include "../../assets/icon.xpm"
}  // namespace

std::vector<std::string_view> ProgramIconXpm() {
  return {std::begin(icon_xpm), std::end(icon_xpm)};
}

}  // namespace platform
