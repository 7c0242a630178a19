/*
 * Answers a "go to definition" request by asking what stands at the byte column: first a marked
 * name, then a heading's command, then a directive's file argument. The first of these that covers
 * the column decides the answer, even when it leads nowhere. Names resolve through the outline,
 * commands through the shortcut files that the converter has read, and associated topics through
 * list files read on demand.
 */
#include "lsp/definition.h"

#include "lsp/help_names.h"
#include "text/byte_string.h"
#include "text/file_uri.h"

namespace {

nlohmann::json FileStart(const std::string& path, const EditorPlaces& places) {
  const nlohmann::json start = {{"line", 0}, {"character", 0}};
  return {{"uri", places.Uri(path)}, {"range", {{"start", start}, {"end", start}}}};
}

// Where the shortcut files that "!shortcut" lines read list a heading's command: the value of
// the first "ActN.Name" entry that names it, as the scan's reader of the file found it.
std::optional<OutlinePlace> CommandLine(const HelpAnalysis& analysis, const std::string& command) {
  if (!analysis.Converter) return std::nullopt;
  for (const ShortcutFile& file : analysis.Converter->Tables().ShortcutFiles) {
    // The place with the smallest line wins, whatever order KeyNames gives. The suffix test minds
    // letter case, so it relies on key names that come in lower case.
    std::optional<platform::ProfileEntries::KeyPlace> first;
    for (const std::string& key : file.Entries.KeyNames(file.Section)) {
      if (!key.ends_with(".name") ||
          !SameText(file.Entries.ReadString(file.Section, key, ""), command, analysis.Code)) {
        continue;
      }
      const auto place = file.Entries.PlaceOf(file.Section, key);
      if (place && (!first || place->Line < first->Line)) first = place;
    }
    if (first) {
      // The span starts at the value and is as long as the command: a value at column 10 with a
      // command of 7 bytes gives 10 to 17.
      return OutlinePlace{file.Path, first->Line, first->ValueColumn,
                          first->ValueColumn + command.size()};
    }
  }
  return std::nullopt;
}

// The record of a topic in the list of index records that an "!associate" line names, the one in
// force (the last) first: where a reference to another help's topic leads.
std::optional<OutlinePlace> AssociatedRecord(const HelpAnalysis& analysis,
                                             const std::string& topic) {
  const std::vector<OutlineFileLink>& links = analysis.Outline().FileLinks;
  // A list that can't be read, or that lacks the topic, is passed over, so the list of an earlier
  // "!associate" line can still answer.
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if (link->Directive != "associate") continue;
    const std::string path = FolderPart(analysis.SourcePath, analysis.Code) + link->Argument;
    const platform::FileContent content = analysis.Files->ReadFile(path);
    if (!content.WasRead()) continue;
    TStringList records;
    records.SetText(content.Bytes);
    for (int i = 0; i < records.Count(); ++i) {
      const std::string& record = records.Get(i);
      const std::size_t equals = record.find('=');
      if (equals != std::string::npos &&
          SameText(std::string_view(record).substr(0, equals), topic, analysis.Code)) {
        // The record's index serves as its 0-based line, and the span covers only the name:
        // "Copy=120" gives columns 0 to 4.
        return OutlinePlace{path, i, 0, equals};
      }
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
    if (const auto place = DefiningPlace(outline, use->Mark, use->Name, analysis.Code))
      return places.Location(*place);
    // Only a "%" name can be a topic of another help, so other marks end here.
    if (use->Mark != '%') return nullptr;
    const auto record = AssociatedRecord(analysis, use->Name);
    return record ? places.Location(*record) : nullptr;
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
    const std::string folder =
        hostFile ? programFolder : FolderPart(analysis.SourcePath, analysis.Code);
    // The argument is appended as it stands, so the folder must bring its own trailing separator.
    // Whether the file exists is not checked here.
    return FileStart(folder + link.Argument, places);
  }
  return nullptr;
}
