#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ansi_code_page.h"

// The segments of a request's path ("/help/files.html?x#y" gives "help", "files.html"), each
// percent-decoded once. None for a path that could name something outside the folder it is read
// in: a "." or ".." segment, an empty one, one ending in a dot or a blank, a backslash, a drive
// colon or a NUL, also when they come encoded, and a target that is not a path from the root.
// A name in a double-byte code page may hold the byte of a backslash as the second byte of a
// character ("表" is 0x95 0x5C in Shift_JIS): there it is no backslash.
std::optional<std::vector<std::string>> RequestPathSegments(std::string_view target,
                                                            const CodePage& codePage = {});
