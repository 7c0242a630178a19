#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lsp/editor_places.h"
#include "lsp/help_outline.h"

// Whether a place holds the byte column of a line.
bool Covers(const OutlinePlace& place, const std::string& path, int line, std::size_t column);

// The topic ('%'), definition ('@') or host command ('&') named at a byte column: in a text line,
// a heading or a "!def" line.
std::optional<MarkedName> NameAt(const HelpOutline& outline, const std::string& path, int line,
                                 std::size_t column);

// The heading that defines a topic or the "!def" line of a definition.
std::optional<OutlinePlace> DefiningPlace(const HelpOutline& outline, char mark,
                                          const std::string& name, const CodePage& codePage);

// Every place of a topic or a definition in the help's files: where it is defined, then its uses.
// Names compare as the conversion compares them, ignoring case.
std::vector<OutlinePlace> Occurrences(const HelpOutline& outline, char mark,
                                      const std::string& name, const CodePage& codePage);
