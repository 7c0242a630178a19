/*
 * Appends the guide's subfolder to the program's path, cut just behind its last delimiter.
 */
#include "platform/installed_guide.h"

#include "platform/file_system.h"

namespace platform {

std::string InstalledGuideFolder() {
  const std::string program = ProgramFile();
  return program.substr(0, program.find_last_of("\\/") + 1) + "examples\\guide\\";
}

}  // namespace platform
