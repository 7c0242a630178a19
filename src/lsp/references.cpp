#include "lsp/references.h"

#include "lsp/code_page_text.h"
#include "lsp/help_names.h"
#include "text/byte_string.h"

namespace {

// A topic or definition at the column, with its places; none for anything else.
std::optional<MarkedName> RenamableNameAt(const HelpAnalysis& analysis, const std::string& path,
                                          int line, std::size_t column) {
  auto name = NameAt(analysis.Outline(), path, line, column);
  if (!name || name->Mark == '&') return std::nullopt;
  return name;
}

bool Taken(const HelpAnalysis& analysis, char mark, const std::string& name) {
  if (DefiningPlace(analysis.Outline(), mark, name, analysis.Code)) return true;
  if (analysis.Converter == nullptr) return false;
  const HelpTables& tables = analysis.Converter->Tables();
  return mark == '%' ? !tables.Associations.Values(name).empty()
                     : !tables.Definitions.Values(name).empty();
}

// The new name in the help's code page, when it can stand wherever the old one stands.
std::string CheckedNewName(const HelpAnalysis& analysis, const MarkedName& old,
                           const std::string& newName) {
  using namespace std::string_literals;
  if (newName.empty() || newName.find_first_of(" \t%@") != std::string::npos) {
    throw RenameRefused("a name holds no blank, '%' or '@'");
  }
  // A line break would start a line of its own (a page marker, a heading); the system cuts a
  // file name at a NUL.
  if (newName.find_first_of("\r\n\0"s) != std::string::npos) {
    throw RenameRefused("a name holds no line break or NUL");
  }
  // A heading would read them as its marks, and its topic would no longer be the name.
  if (newName.find_first_of("#+]") == 0) {
    throw RenameRefused("a name starts with no '#', '+' or ']'");
  }
  const auto name = ExactCodePageText(newName, analysis.Code);
  if (!name) {
    throw RenameRefused("'" + newName + "' holds characters that the help's code page lacks");
  }
  if (!SameText(*name, old.Name, analysis.Code) && Taken(analysis, old.Mark, *name)) {
    throw RenameRefused("'" + newName + "' already exists");
  }
  return *name;
}

}  // namespace

nlohmann::json References(const HelpAnalysis& analysis, const std::string& path, int line,
                          std::size_t column, bool withDefinition, EditorPlaces& places) {
  nlohmann::json locations = nlohmann::json::array();
  const auto name = RenamableNameAt(analysis, path, line, column);
  if (!name) return locations;
  const auto definition = DefiningPlace(analysis.Outline(), name->Mark, name->Name, analysis.Code);
  for (const OutlinePlace& place :
       Occurrences(analysis.Outline(), name->Mark, name->Name, analysis.Code)) {
    const bool defining = definition && place.Path == definition->Path &&
                          place.Line == definition->Line && place.Column == definition->Column;
    if (withDefinition || !defining) locations.push_back(places.Location(place));
  }
  return locations;
}

nlohmann::json Rename(const HelpAnalysis& analysis, const std::string& path, int line,
                      std::size_t column, const std::string& newName, EditorPlaces& places) {
  const auto name = RenamableNameAt(analysis, path, line, column);
  if (!name) throw RenameRefused("no topic or definition here");
  CheckedNewName(analysis, *name, newName);
  nlohmann::json changes = nlohmann::json::object();
  for (const OutlinePlace& place :
       Occurrences(analysis.Outline(), name->Mark, name->Name, analysis.Code)) {
    changes[places.Uri(place.Path)].push_back(
        {{"range", places.Range(place)}, {"newText", newName}});
  }
  return {{"changes", changes}};
}
