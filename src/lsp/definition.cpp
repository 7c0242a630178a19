#include "lsp/definition.h"

#include "lsp/file_uri.h"
#include "text/byte_string.h"

namespace {

std::optional<SourcePlace> DefiningPlace(const HelpOutline& outline, const MarkedName& use) {
  if (use.Mark == '%') {
    for (const OutlineEntry& entry : outline.Entries) {
      if (entry.Mark != '[' && SameText(entry.Name, use.Name)) return entry.Place;
    }
  } else {
    for (const OutlineDefinition& definition : outline.Definitions) {
      if (SameText(definition.Name, use.Name)) return definition.Place;
    }
  }
  return std::nullopt;
}

bool Covers(const SourcePlace& place, const std::string& path, int line, std::size_t column) {
  return place.Path == path && place.Line == line && column >= place.Column &&
         column <= place.EndColumn;
}

nlohmann::json FileStart(const std::string& path) {
  const nlohmann::json start = {{"line", 0}, {"character", 0}};
  return {{"uri", UriOfPath(path)}, {"range", {{"start", start}, {"end", start}}}};
}

}  // namespace

nlohmann::json Definition(const HelpAnalysis& analysis, const std::string& programFolder,
                          const std::string& path, int line, std::size_t column,
                          EditorPlaces& places) {
  const HelpOutline& outline = analysis.Outline;
  if (const auto use = UseAt(outline, path, line, column)) {
    if (const auto place = DefiningPlace(outline, *use)) return places.Location(*place);
    return nullptr;
  }
  for (const OutlineFileLink& link : outline.FileLinks) {
    if (!Covers(link.Place, path, line, column)) continue;
    const bool hostFile = link.Directive == "shortcut" || link.Directive == "actionstring";
    const std::string folder = hostFile ? programFolder : FolderPart(analysis.SourcePath);
    return FileStart(folder + link.Argument);
  }
  return nullptr;
}
