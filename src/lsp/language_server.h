#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/file_interface.h"

// What the command line tells the language server. The settings file of the program folder
// ("leafwright.ini") tells the rest: the code page unless CodePage is set, and warning options
// that the initialization options' "warnings", then WarningOptions, win over.
struct LanguageServerSettings {
  std::string ProgramFolder;  // empty: from the initialization options, else the workspace folder
  // How long typing must pause before the help is converted again for its diagnostics.
  std::chrono::milliseconds DiagnosticsPause{200};
  int CodePage = 0;  // 0: the settings file's, else the system's
  std::vector<std::string> WarningOptions = {};
};

// Serves the Language Server Protocol on the streams until "exit" or the end of the input, over
// the disk. Returns the exit status: 0 after "shutdown" then "exit", 1 otherwise.
int RunLanguageServer(std::istream& input, std::ostream& output,
                      const LanguageServerSettings& settings);

// The same over the given files, with its own stream for the message that ends a session whose
// input can no longer be read (status 1).
int RunLanguageServer(std::istream& input, std::ostream& output, std::ostream& errors,
                      platform::FileInterface& files, const LanguageServerSettings& settings);
