/*
 * Searches only the title's leading bytes; a shorter or empty title is searched whole.
 */
#include "platform/help_window_title.h"

namespace platform {

bool IsHelpWindowTitle(std::string_view title) {
  return title.substr(0, kTitleBytesRead).find(kHelpWindowMarker) != std::string_view::npos;
}

}  // namespace platform
