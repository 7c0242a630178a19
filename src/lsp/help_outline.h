#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_interface.h"

// Where a name stands in a help's files: the path, the 0-based line and the byte columns of the
// name itself (prefix marks left out).
struct OutlinePlace {
  std::string Path;
  int Line = 0;
  std::size_t Column = 0;
  std::size_t EndColumn = 0;
};

// A page marker or a heading, in source order.
struct OutlineEntry {
  char Mark = 0;      // '[' for a page marker, else the heading's mark
  std::string Name;   // the page's file or the heading's topic
  std::string Title;  // the heading's title, blanks shown as blanks
  OutlinePlace Place;
};

struct OutlineDefinition {
  std::string Name;
  std::string Value;
  OutlinePlace Place;
};

// The argument of "!include", "!associate", "!shortcut" or "!actionstring".
struct OutlineFileLink {
  std::string Directive;
  std::string Argument;
  OutlinePlace Place;
};

// A "%topic%" or "@name@" in a text line.
struct OutlineUse {
  char Mark = 0;  // '%' or '@'
  std::string Name;
  OutlinePlace Place;
};

// What the editor features need to know of a help, with places: read from the source and the
// files it includes, without converting anything.
struct HelpOutline {
  std::vector<std::string> Files;  // the source, then each included file as first met
  std::vector<OutlineEntry> Entries;
  std::vector<OutlineDefinition> Definitions;
  std::vector<OutlineFileLink> FileLinks;
  std::vector<OutlineUse> Uses;
  std::vector<OutlineUse> Commands;  // the host command of each heading, Mark '&'
};

// Follows "!include" lines relative to the source's folder; a file that cannot be read or that is
// already being read adds nothing.
HelpOutline OutlineOf(platform::FileInterface& files, const std::string& sourcePath,
                      const CodePage& codePage);

// OutlineOf(files, sourcePath, codePage).Files, found without reading more than the directives.
std::vector<std::string> HelpFilesOf(platform::FileInterface& files, const std::string& sourcePath,
                                     const CodePage& codePage);

// The topic of a heading's first token: the mark and the "]" of each further level dropped.
std::string HeadingTopic(std::string_view firstToken);
