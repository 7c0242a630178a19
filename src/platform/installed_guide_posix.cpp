/*
 * Joins the guide's path to the program's folder and resolves dot steps textually, without asking
 * the disk.
 */
#include <filesystem>

#include "guide_folder.h"
#include "platform/file_system.h"
#include "platform/installed_guide.h"

namespace platform {

std::string InstalledGuideFolder() {
  const std::filesystem::path program = ProgramFile();
  return (program.parent_path() / kGuideFromProgram).lexically_normal().string();
}

}  // namespace platform
