#include "platform/desktop.h"

namespace platform {
bool OpenDesktop() { return false; }
void ShowSplash() {}
void CloseHelpWindows() {}
bool HelpWindowFound() { return false; }
void ShowErrorBox(const std::string&, const std::string&) {}
}  // namespace platform
