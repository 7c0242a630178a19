#include "lsp/definition.h"

#include "lsp/file_uri.h"
#include "lsp/help_names.h"
#include "text/byte_string.h"

namespace {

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
    if (const auto place = DefiningPlace(outline, use->Mark, use->Name)) return places.Location(*place);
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
