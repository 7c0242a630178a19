#pragma once

#include <iosfwd>
#include <string>

// What the command line tells the language server.
struct LanguageServerSettings {
  std::string ProgramFolder;  // empty: from the initialization options, else the workspace folder
};

// Serves the Language Server Protocol on the streams until "exit" or the end of the input.
// Returns the exit status: 0 after "shutdown" then "exit", 1 otherwise.
int RunLanguageServer(std::istream& input, std::ostream& output,
                      const LanguageServerSettings& settings);
