#pragma once

#include <string>

namespace platform {

// The viewer command registered for HTML files, before the quote rules are applied; the system's
// fallback when none is registered.
std::string RegisteredViewerCommand();

// Starts the viewer on the file without waiting for it and without a shell; a viewer that cannot
// be started is not an error.
void StartViewer(const std::string& viewerCommand, const std::string& filePath);

}  // namespace platform
