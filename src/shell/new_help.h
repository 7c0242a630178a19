#pragma once

#include <string>
#include <vector>

// "leafwright --new FOLDER": a starter help that converts at once with no warning, written below
// the program folder: FOLDER/help.txt, the entry page FOLDER/Help.html, the settings file that
// names the source, and the image folder beside FOLDER. Never overwrites: when any of the files
// exists, nothing is written.

// The host's files in the program folder, when it holds them: the starter's headings can then
// show a real command with its keys.
struct NewHelpHost {
  std::string ShortcutFile;  // relative to the program folder; empty when there is none
  std::string CaptionFile;
  std::string Command;  // a command that both files know
};

struct NewHelpFile {
  std::string Path;  // relative to the program folder
  std::string Bytes;
};

// The files of a starter help in FOLDER, in UTF-8; Japanese when `codePage` is 932.
std::vector<NewHelpFile> NewHelpFiles(const std::string& folder, int codePage,
                                      const NewHelpHost& host);

// Writes the starter help and prints what to do next; the exit status.
int WriteNewHelp(const std::string& programFolder, const std::string& folder, int codePage);
