/*
 * Builds the plain text an editor shows for the name under the pointer. Hover takes the name and
 * its place from the outline, and HoverText looks the name up in the tables the conversion filled.
 * Lines joins the values it found and skips the empty ones, so a name unknown to the tables ends
 * as an empty text and a null answer.
 */
#include "lsp/hover.h"

#include <array>

#include "base/error.h"
#include "convert/key_text.h"
#include "lsp/code_page_text.h"
#include "lsp/help_names.h"
#include "text/byte_string.h"
#include "text/str_function.h"

namespace {

// "Label: value" lines of the fields that have a value.
std::string Lines(const std::vector<std::pair<const char*, std::string>>& fields) {
  std::string text;
  for (const auto& [label, value] : fields) {
    if (value.empty()) continue;
    if (!text.empty()) text += '\n';
    text += std::string(label) + ": " + value;
  }
  return text;
}

// "page#anchor;title;command text;icon", the title with "_" for blanks.
std::string IndexRecordText(const std::string& record, bool associated, const CodePage& codePage) {
  // The views start empty, so a field left unfilled gives no line. They point into record and are
  // copied into strings below.
  std::array<std::string_view, 4> fields;
  SplitFields(record, ';', fields.data(), static_cast<int>(fields.size()) - 1, true, codePage);
  // "a.htm#top" gives the page "a.htm" and the anchor "top". Without a "#" the find gives npos, so
  // substr takes the whole field as the page and the anchor stays empty.
  const std::size_t hash = fields[0].find('#');
  std::string title(fields[1]);
  ReplaceChar(title, '_', ' ', codePage);
  return Lines({{"page", std::string(fields[0].substr(0, hash))},
                {"anchor", hash == std::string::npos ? std::string()
                                                     : std::string(fields[0].substr(hash + 1))},
                {"title", title},
                {"command", std::string(fields[2])},
                {"icon", std::string(fields[3])},
                {"help", associated ? "associated" : ""}});
}

// A shortcut code as the heading shows it ("Ctrl+X"); the code itself when it names no key.
std::string KeysOf(std::string_view code) {
  // An empty code must stay empty, so that Lines leaves out the shortcut.
  if (code.empty()) return {};
  // A code the conversion rejects must not cost the whole hover: the error is dropped and the code
  // is shown as written.
  try {
    const std::string keys = KeyTextOfShortcutCode(std::string(code));
    if (!keys.empty()) return keys;
  } catch (const LeafwrightError&) {
  }
  return std::string(code);
}

std::string CommandText(const HelpTables& tables, const std::string& name) {
  // Captions are looked up by the lower-case name, shortcuts by the name as it stands.
  return Lines({{"shortcut", KeysOf(tables.Shortcuts.Values(name))},
                {"caption", std::string(tables.Captions.Values(AsciiLowerCase(name)))}});
}

std::string HoverText(const HelpTables& tables, const MarkedName& name) {
  switch (name.Mark) {
    case '%': {
      // The order decides what a reference shows: a topic of this help, then an associated one,
      // then a host command.
      const std::string record(tables.IndexEntries.Values(name.Name));
      if (!record.empty()) return IndexRecordText(record, false, tables.Code);
      const std::string associated(tables.Associations.Values(name.Name));
      if (!associated.empty()) return IndexRecordText(associated, true, tables.Code);
      // A reference may name a command of the host, which shows as its caption.
      return CommandText(tables, name.Name);
    }
    case '@':
      return Lines({{"value", std::string(tables.Definitions.Values(name.Name))}});
    default:
      return CommandText(tables, name.Name);
  }
}

}  // namespace

nlohmann::json Hover(const HelpAnalysis& analysis, const std::string& path, int line,
                     std::size_t column, EditorPlaces& places) {
  const auto name = NameAt(analysis.Outline(), path, line, column);
  // Converter is null when its construction failed. After a later error it is still there, and the
  // hover uses the tables as far as they were filled.
  if (!name || analysis.Converter == nullptr) return nullptr;
  const std::string text = HoverText(analysis.Converter->Tables(), *name);
  if (text.empty()) return nullptr;
  // The tables hold code-page bytes, so the text is converted before it goes into the JSON, whose
  // strings have to be UTF-8 to be written out.
  return {
      {"contents", {{"kind", "plaintext"}, {"value", CodePageToEditorText(text, places.Code())}}},
      {"range", places.Range(name->Place)}};
}
