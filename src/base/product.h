#pragma once

// The facts that the program states in more than one place.

#include "version.h"  // kProductLine, with the version set in CMakeLists.txt

// Every message line on stderr starts with the program's name.
inline constexpr const char* kMessagePrefix = "leafwright: ";
