#pragma once

#include <string>

#include "convert/convert_line.h"
#include "convert/diagnostics.h"
#include "convert/help_pages.h"
#include "convert/help_tables.h"
#include "convert/inline_checks.h"
#include "convert/navigation_pane.h"
#include "convert/source_reader.h"
#include "convert/tokens.h"
#include "platform/file_interface.h"
#include "text/name_numbers.h"

// What a source line is, by the first byte of its first token.
enum class LineKind {
  PageMarker,  // "[name.html": the lines that follow go to this page
  Directive,   // "!name": fills the tables, reads other files, adds page lines
  RawLine,     // "#": kept as it stands; "##" goes to the navigation pane
  Heading,     // ":", "|", "\", "]", "*"
  TextLine,    // anything else, converted inline
};

LineKind KindOf(const Tokens& tokens);

// Where the scan reads from and what it fills.
struct ScanContext {
  platform::FileInterface& Files;
  std::string ProgramFolder;  // anchors the host's files ("!shortcut", "!actionstring")
  std::string OutputFolder;   // anchors included and associated files
  std::string StartTopic;     // read by "!mainframe" and "!autojump"
  ExpansionLimit Expansion;   // how far "!include" may grow the source
  HelpTables& Tables;
  HelpPages& Pages;
  NavigationPane& Navigation;
  InlineConverter& Inline;
  Diagnostics& Report;
  InlineChecks& Checks;      // takes what text lines show, to be checked in the linking pass
  NameNumbers& SourceFiles;  // the files that the origins of page lines name
};

// One pass over the source's lines, included files expanded in place: pages, their first
// conversion, headings, the navigation pane and the tables. Errors raised while a line is handled
// name that line ("file:line"). Returns the number of headings met.
// `source` holds the bytes of the source file.
int ScanLines(const ScanContext& context, std::string_view source, const std::string& sourcePath);
