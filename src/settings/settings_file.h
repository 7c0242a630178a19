#pragma once

#include <string>
#include <vector>

#include "platform/file_interface.h"

// "leafwright.ini" in the program folder, the help's root: the facts about the help that the
// command line, the watch and an editor all need, so that none of them has to be told.
//
//   ; comments start with ';' or '#'
//   [leafwright]
//   codepage = 932
//   source = help/help.txt            ; one line per source of the batch, in order
//   source = other/other.txt
//   warnings = -Wno-link -Werror=reference
//
// Keys are compared ignoring case, values are the help's bytes with the blanks around them
// trimmed; other sections are left to other programs.
inline constexpr const char* kSettingsFileName = "leafwright.ini";

struct HelpSettings {
  std::string CodePage;                     // as written; empty when not set
  std::vector<std::string> Sources;         // relative to the program folder
  std::vector<std::string> WarningOptions;  // "-Wno-link", ...
};

// The settings file of a program folder (which ends with a delimiter); nothing when there is
// none. A line that is no setting ends the read with a LeafwrightError at "FILE:LINE".
HelpSettings ReadHelpSettings(platform::FileInterface& files, const std::string& programFolder);

// The settings as command-line options, to go before the options actually given, so that those
// win: "--codepage N" and the warning options; the sources are not among them.
std::vector<std::string> SettingsOptions(const HelpSettings& settings);
