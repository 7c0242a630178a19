#include "lsp/definition.h"

#include "convert/tokens.h"
#include "lsp/help_names.h"
#include "text/byte_string.h"
#include "text/string_list.h"

namespace {

nlohmann::json FileStart(const std::string& path, const EditorPlaces& places) {
  const nlohmann::json start = {{"line", 0}, {"character", 0}};
  return {{"uri", places.Uri(path)}, {"range", {{"start", start}, {"end", start}}}};
}

bool EndsWithText(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && SameText(text.substr(text.size() - end.size()), end);
}

// The "ActN.Name=COMMAND" line of a shortcut section in an INI file, the command's columns.
std::optional<OutlinePlace> NameLine(platform::FileInterface& files, const std::string& path,
                                     std::string_view section, std::string_view command) {
  const platform::FileContent content = files.ReadFile(path);
  if (!content.WasRead()) return std::nullopt;
  TStringList lines;
  lines.SetText(content.Bytes);
  bool inSection = false;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& raw = lines.Get(i);
    const std::string_view line = Trim(raw);
    if (line.starts_with('[')) {
      inSection = SameText(line.substr(1, line.find(']') - 1), section);
      continue;
    }
    const std::size_t equals = raw.find('=');
    if (!inSection || equals == std::string::npos ||
        !EndsWithText(Trim(std::string_view(raw).substr(0, equals)), ".Name") ||
        !SameText(Trim(std::string_view(raw).substr(equals + 1)), command)) {
      continue;
    }
    const std::size_t column = raw.find_first_not_of(' ', equals + 1);
    return OutlinePlace{path, i, column, column + command.size()};
  }
  return std::nullopt;
}

// Where the host's INI file, named by a "!shortcut" line, lists a heading's command.
std::optional<OutlinePlace> CommandLine(const HelpAnalysis& analysis,
                                        const std::string& programFolder,
                                        const std::string& command, EditorPlaces& places) {
  for (const OutlineFileLink& link : analysis.Outline().FileLinks) {
    if (link.Directive != "shortcut") continue;
    const Tokens tokens(Trim(places.LineText(link.Place.Path, link.Place.Line)));
    if (tokens.Count() < 3) continue;
    if (auto place = NameLine(*analysis.Files, programFolder + link.Argument, tokens[2], command)) {
      return place;
    }
  }
  return std::nullopt;
}

// The record of a topic in the list of index records that an "!associate" line names, the one in
// force (the last) first: where a reference to another help's topic leads.
std::optional<OutlinePlace> AssociatedRecord(const HelpAnalysis& analysis,
                                             const std::string& topic) {
  const std::vector<OutlineFileLink>& links = analysis.Outline().FileLinks;
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if (link->Directive != "associate") continue;
    const std::string path = FolderPart(analysis.SourcePath) + link->Argument;
    const platform::FileContent content = analysis.Files->ReadFile(path);
    if (!content.WasRead()) continue;
    TStringList records;
    records.SetText(content.Bytes);
    for (int i = 0; i < records.Count(); ++i) {
      const std::string& record = records.Get(i);
      const std::size_t equals = record.find('=');
      if (equals != std::string::npos &&
          SameText(std::string_view(record).substr(0, equals), topic)) {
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
    if (const auto place = DefiningPlace(outline, use->Mark, use->Name))
      return places.Location(*place);
    if (use->Mark != '%') return nullptr;
    const auto record = AssociatedRecord(analysis, use->Name);
    return record ? places.Location(*record) : nullptr;
  }
  for (const OutlineUse& command : outline.Commands) {
    if (!Covers(command.Place, path, line, column)) continue;
    if (const auto place = CommandLine(analysis, programFolder, command.Name, places)) {
      return places.Location(*place);
    }
    return nullptr;
  }
  for (const OutlineFileLink& link : outline.FileLinks) {
    if (!Covers(link.Place, path, line, column)) continue;
    const bool hostFile = link.Directive == "shortcut" || link.Directive == "actionstring";
    const std::string folder = hostFile ? programFolder : FolderPart(analysis.SourcePath);
    return FileStart(folder + link.Argument, places);
  }
  return nullptr;
}
