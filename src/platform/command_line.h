#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's parameters, without the program as it was called: argv on POSIX; on Windows the
// command line of the process split by the system's rules.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace platform
