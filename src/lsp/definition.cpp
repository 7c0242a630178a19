#include "lsp/definition.h"

#include "lsp/help_names.h"
#include "text/byte_string.h"
#include "text/file_uri.h"

namespace {

nlohmann::json FileStart(const std::string& path) {
  const nlohmann::json start = {{"line", 0}, {"character", 0}};
  return {{"uri", UriOfPath(path)}, {"range", {{"start", start}, {"end", start}}}};
}

// Where the shortcut files that "!shortcut" lines read list a heading's command: the value of
// the first "ActN.Name" entry that names it, as the scan's reader of the file found it.
std::optional<OutlinePlace> CommandLine(const HelpAnalysis& analysis, const std::string& command) {
  if (!analysis.Converter) return std::nullopt;
  for (const ShortcutFile& file : analysis.Converter->Tables().ShortcutFiles) {
    std::optional<platform::ProfileEntries::KeyPlace> first;
    for (const std::string& key : file.Entries.KeyNames(file.Section)) {
      if (!key.ends_with(".name") ||
          !SameText(file.Entries.ReadString(file.Section, key, ""), command)) {
        continue;
      }
      const auto place = file.Entries.PlaceOf(file.Section, key);
      if (place && (!first || place->Line < first->Line)) first = place;
    }
    if (first) {
      return OutlinePlace{file.Path, first->Line, first->ValueColumn,
                          first->ValueColumn + command.size()};
    }
  }
  return std::nullopt;
}

}  // namespace

nlohmann::json Definition(const HelpAnalysis& analysis, const std::string& programFolder,
                          const std::string& path, int line, std::size_t column,
                          EditorPlaces& places) {
  const HelpOutline& outline = analysis.Outline();
  if (const auto use = UseAt(outline, path, line, column)) {
    if (const auto place = DefiningPlace(outline, use->Mark, use->Name))
      return places.Location(*place);
    return nullptr;
  }
  for (const OutlineUse& command : outline.Commands) {
    if (!Covers(command.Place, path, line, column)) continue;
    if (const auto place = CommandLine(analysis, command.Name)) {
      return places.Location(*place);
    }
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
