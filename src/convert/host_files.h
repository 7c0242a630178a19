#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ansi_code_page.h"
#include "platform/file_interface.h"
#include "platform/profile_entries.h"
#include "text/string_list.h"

// The readers of the host's files and of other helps' index files. Each returns what it read, a
// list that looks names up in the given code page, which must outlive it; the scan decides where
// it goes.

// "name=code" for each action of the host's shortcut INI section, up to its "Count" key: the
// name defaults to "-", the code to "___000". A file that cannot be read has no actions.
TStringList ReadShortcuts(const platform::ProfileEntries& entries, const std::string& section,
                          const CodePage& codePage);
TStringList ReadShortcuts(std::string_view iniBytes, const std::string& section,
                          const CodePage& codePage);

// "command=caption" for each entry of the "form" blocks of the host's window-definition file:
// the command in lower case, the caption with "_" for blanks, without "&" and enclosing quotes.
// Lines end at CR or CR LF (a lone LF stays in the line), the byte 26 ends the file.
// `writtenNames`, when given, gains each command as the file writes it.
TStringList ReadCaptions(std::string_view bytes, const CodePage& codePage,
                         std::vector<std::string>* writtenNames = nullptr);
// Raises the input/output error of the failed read ("File not found", ...).
TStringList LoadCaptions(platform::FileInterface& files, const std::string& path,
                         const CodePage& codePage,
                         std::vector<std::string>* writtenNames = nullptr);

// The index records of another help, with `prefix` put in front of each page file name; raises
// "Cannot open file %s".
TStringList LoadAssociations(platform::FileInterface& files, const std::string& path,
                             const std::string& prefix, const CodePage& codePage);
