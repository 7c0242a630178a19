/*
 * Copies the arguments after argv[0]; argc must be at least 1.
 */
#include "platform/command_line.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + 1, argv + argc};
}

}  // namespace platform
