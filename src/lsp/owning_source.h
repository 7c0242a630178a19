#pragma once

#include <string>

#include "platform/file_interface.h"

// The source that a file belongs to: a source in its folder or a folder above it, up to
// `workspaceFolder`, whose "!include" lines name it; else the file itself. The search reads only
// the start of each file and stops after a bounded number of files and bytes; it never looks in
// the system's own folders (/proc, /sys, /dev), whose files can be endless.
std::string OwningSource(platform::FileInterface& files, const std::string& path,
                         const std::string& workspaceFolder, const CodePage& codePage);
