#pragma once

#include <string>

#include "platform/file_interface.h"
#include "text/string_list.h"

// The bytes of a file; raises "Cannot open file %s".
std::string LoadText(platform::FileInterface& files, const std::string& path);

// The lines of a text file; raises "Cannot open file %s".
TStringList LoadStringList(platform::FileInterface& files, const std::string& path);

// Every line followed by CR LF, written whole or not at all; raises "Cannot create file %s" or
// "Cannot write file %s".
void SaveStringList(platform::FileInterface& files, const std::string& path,
                    const TStringList& list);

// The bytes as they stand, with the same checks and errors.
void SaveText(platform::FileInterface& files, const std::string& path, std::string_view bytes);
