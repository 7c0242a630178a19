/*
 * Builds the nested symbols of one file from the flat list of outline entries in a single pass.
 * The loop remembers the current page and section, and an entry's mark decides whether it goes to
 * the top level, under the page or under the section. Entries must therefore come in the order in
 * which they stand in the file.
 */
#include "lsp/document_symbols.h"

#include "lsp/code_page_text.h"

namespace {

// The protocol's symbol kinds.
constexpr int kFile = 1;
constexpr int kNamespace = 3;
constexpr int kClass = 5;
constexpr int kField = 8;
constexpr int kString = 15;
constexpr int kKey = 20;

int KindOfMark(char mark) {
  switch (mark) {
    case '[':
      return kFile;
    case ':':
      return kNamespace;
    case '|':
      return kClass;
    case '*':
      return kKey;
    case '\\':
      return kString;
    default:
      return kField;
  }
}

nlohmann::json Symbol(const OutlineEntry& entry, EditorPlaces& places) {
  const nlohmann::json range = places.Range(entry.Place);
  // An entry without a name shows its mark instead, so the label isn't empty.
  std::string name = CodePageToEditorText(
      entry.Name.empty() ? std::string(1, entry.Mark) : entry.Name, places.Code());
  return {{"name", name},
          {"detail", CodePageToEditorText(entry.Title, places.Code())},
          {"kind", KindOfMark(entry.Mark)},
          {"range", range},
          {"selectionRange", range},
          {"children", nlohmann::json::array()}};
}

}  // namespace

nlohmann::json DocumentSymbols(const HelpOutline& outline, const std::string& path,
                               EditorPlaces& places) {
  nlohmann::json symbols = nlohmann::json::array();
  nlohmann::json* page = nullptr;
  nlohmann::json* section = nullptr;
  for (const OutlineEntry& entry : outline.Entries) {
    if (entry.Place.Path != path) continue;
    nlohmann::json symbol = Symbol(entry, places);
    // Entries before the first "[" have no page to go under and stay at the top level; page
    // remains null until a "[" comes.
    if (entry.Mark == '[' || page == nullptr) {
      symbols.push_back(std::move(symbol));
      page = entry.Mark == '[' ? &symbols.back() : nullptr;
      section = nullptr;
    } else if (entry.Mark == '|' && section != nullptr) {
      (*section)["children"].push_back(std::move(symbol));
    } else {
      (*page)["children"].push_back(std::move(symbol));
      section = entry.Mark == ':' ? &(*page)["children"].back() : section;
    }
  }
  return symbols;
}
