/*
 * Extracts the program from a registered command: `"C:\v.exe" %1` gives `C:\v.exe`.
 */
#include "shell/viewer_command.h"

std::string ViewerCommand(std::string registered) {
  if (registered.starts_with('"')) registered.erase(0, 1);
  const std::size_t quote = registered.find('"');
  if (quote != std::string::npos) registered.erase(quote);
  return registered;
}
