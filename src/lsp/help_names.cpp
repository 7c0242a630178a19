/*
 * Finds names in a help outline, from a position to a name and from a name to its places. NameAt
 * gives a mark and a name, which DefiningPlace and Occurrences take to search the outline's lists.
 * The mark chooses the list: headings for '%', "!def" lines for '@'. All of it is a linear search
 * over an outline that is not changed.
 */
#include "lsp/help_names.h"

#include "text/byte_string.h"

bool Covers(const OutlinePlace& place, const std::string& path, int line, std::size_t column) {
  return place.Line == line && place.Path == path && column >= place.Column &&
         column <= place.EndColumn;
}

std::optional<MarkedName> NameAt(const HelpOutline& outline, const std::string& path, int line,
                                 std::size_t column) {
  if (auto use = UseAt(outline, path, line, column)) return use;
  for (const OutlineEntry& entry : outline.Entries) {
    // Page markers are passed over here and below, because their name is a page's file and no
    // topic.
    if (entry.Mark != '[' && Covers(entry.Place, path, line, column)) {
      // The mark becomes '%' whatever the heading's own mark is, so a heading and a reference to
      // it lead to the same searches.
      return MarkedName{'%', entry.Name, entry.Place};
    }
  }
  for (const OutlineDefinition& definition : outline.Definitions) {
    if (Covers(definition.Place, path, line, column)) {
      return MarkedName{'@', definition.Name, definition.Place};
    }
  }
  for (const OutlineUse& command : outline.Commands) {
    if (Covers(command.Place, path, line, column)) {
      return MarkedName{'&', command.Name, command.Place};
    }
  }
  return std::nullopt;
}

std::optional<OutlinePlace> DefiningPlace(const HelpOutline& outline, char mark,
                                          const std::string& name, const CodePage& codePage) {
  // The first match in the outline's order wins when a name is defined twice. A host command ('&')
  // has no defining place and gives none.
  if (mark == '%') {
    for (const OutlineEntry& entry : outline.Entries) {
      if (entry.Mark != '[' && SameText(entry.Name, name, codePage)) return entry.Place;
    }
  } else if (mark == '@') {
    for (const OutlineDefinition& definition : outline.Definitions) {
      if (SameText(definition.Name, name, codePage)) return definition.Place;
    }
  }
  return std::nullopt;
}

std::vector<OutlinePlace> Occurrences(const HelpOutline& outline, char mark,
                                      const std::string& name, const CodePage& codePage) {
  std::vector<OutlinePlace> places;
  if (mark == '%') {
    for (const OutlineEntry& entry : outline.Entries) {
      if (entry.Mark != '[' && SameText(entry.Name, name, codePage)) places.push_back(entry.Place);
    }
  } else if (mark == '@') {
    for (const OutlineDefinition& definition : outline.Definitions) {
      if (SameText(definition.Name, name, codePage)) places.push_back(definition.Place);
    }
  }
  // Uses carry only '%' or '@', so a search for '&' ends empty. A topic with one heading and two
  // references gives three places, the heading first.
  for (const OutlineUse& use : outline.Uses) {
    if (use.Mark == mark && SameText(use.Name, name, codePage)) places.push_back(use.Place);
  }
  return places;
}
