#include "platform/file_system.h"

namespace platform {
const char* PathDelimiters() { return "/"; }
std::string ProgramFile() { return {}; }
bool FileExists(const std::string&) { return false; }
bool RenameNoReplace(const std::string&, const std::string&) { return false; }
bool ReplaceFile(const std::string&, const std::string&) { return false; }
void RemoveFile(const std::string&) {}
}  // namespace platform
