#pragma once

#include <string>

namespace platform {

// The window layer: the splash form, the error box and the host's help windows. On a system
// without a desktop OpenDesktop fails and none of the others is called.

// Connects to the desktop; false when there is none.
bool OpenDesktop();

// Shows the splash form and returns once it has been drawn.
void ShowSplash();

// Asks every top-level window whose title contains "Quoravel Help" to close, without waiting.
void CloseHelpWindows();

// One pass over the top-level windows: true when a title contains "Quoravel Help".
bool HelpWindowFound();

// The error box owned by the splash; returns when the user has closed it.
void ShowErrorBox(const std::string& text, const std::string& caption);

}  // namespace platform
