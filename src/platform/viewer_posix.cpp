#include "platform/viewer.h"

namespace platform {
std::string RegisteredViewerCommand() { return "xdg-open"; }
void StartViewer(const std::string&, const std::string&) {}
}  // namespace platform
