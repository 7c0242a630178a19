#pragma once

#include <string>
#include <vector>

#include "base/ansi_code_page.h"

// What the command line asks for. Leading arguments that begin with "--", and warning options
// ("-Wno-link"), are options; they end at the first argument that is neither, or after a lone
// "--". The rest are the batch's parameters.
struct Options {
  std::string ProgramFolder;     // empty: the platform's default program folder
  int CodePage = 0;              // 0: the system's ANSI code page
  bool Headless = false;         // never open a window
  bool NoViewer = false;         // neither wait for help windows nor start a viewer
  bool Quiet = false;            // no progress lines
  bool Watch = false;            // convert again whenever a file that the last run read changes
  bool Serve = false;            // watch, and serve the help to a browser that reloads by itself
  int Port = 0;                  // the preview's port; 0: the first free one from 8080 on
  bool LanguageServer = false;   // serve the Language Server Protocol on stdin and stdout
  bool NoWarnings = false;       // report no mistakes of the help
  bool Strict = false;           // mistakes of the help fail the run
  bool Check = false;            // convert in memory only: write nothing, open nothing
  bool JsonDiagnostics = false;  // diagnostics as one JSON object per line
  bool FixImageNames = false;    // rename images to lower case, as a third parameter does
  std::vector<std::string> WarningOptions;  // "-Wno-KIND", "-Werror=KIND", ... in their order
  bool Help = false;
  bool Version = false;
  std::string NewHelp;  // --new FOLDER: write a starter help there instead of converting
  // Where the preview listens.
  std::string BindAddress = "127.0.0.1";
  std::vector<std::string> Parameters;  // empty ones dropped, as the Windows command line does
};

struct ParsedCommandLine {
  Options options;
  std::string usageError;           // one line; empty when the command line is sound
  std::size_t optionArguments = 0;  // the leading arguments that are options and their values
  std::string settingsFile;  // the settings file that gave the sources; empty when none did
};

ParsedCommandLine ParseOptions(const std::vector<std::string>& arguments);

// The code page of the help's bytes: the one the options name, else the system's.
CodePage HelpCodePage(const Options& options);

// A command line with the help's settings put in: `settingsOptions` before `givenOptions` (the
// options and values of the command line), so that these win, and `sources` as the parameters.
std::vector<std::string> WithSettings(const std::vector<std::string>& givenOptions,
                                      const std::vector<std::string>& settingsOptions,
                                      const std::vector<std::string>& sources);

// True for an argument that spells one of the options above ("--check", "--codepage").
bool IsProgramOption(const std::string& argument);

// The usage text printed by --help and after a usage error.
const char* UsageText();
