#include "lsp/completion.h"

#include <array>
#include <filesystem>
#include <unordered_map>

#include "convert/tokens.h"
#include "lsp/code_page_text.h"
#include "platform/system_path.h"
#include "text/byte_string.h"
#include "text/double_byte.h"

namespace {

constexpr int kText = 1;
constexpr int kKeyword = 14;
constexpr int kFile = 17;
constexpr int kReference = 18;
constexpr int kVariable = 6;

constexpr std::array<const char*, 12> kDirectives = {
    "index1",    "index2",   "main", "mainend", "shortcut", "actionstring",
    "mainframe", "autojump", "def",  "include", "associate", "search"};
constexpr std::array<const char*, 4> kSpecialNames = {"prev", "next", "page", "num"};

nlohmann::json Item(const std::string& label, int kind, const std::string& detail,
                    const CodePage& codePage) {
  return {{"label", CodePageToEditorText(label, codePage)},
          {"kind", kind},
          {"detail", CodePageToEditorText(detail, codePage)}};
}

// Items with each name once: names compare ignoring case, as the conversion looks them up, so
// "EditCut" and "editcut" are one name, shown as it came first.
class UniqueItems {
 public:
  // The code page must outlive the items.
  explicit UniqueItems(const CodePage& codePage) : seen_(codePage) {}

  void Add(const std::string& name, int kind, const std::string& detail) {
    if (!seen_.Values(name).empty()) return;
    seen_.Add(name + "=1");
    items_.push_back(Item(name, kind, detail, seen_.Code()));
  }

  // Every "name=value" line of a table as an item with the value as its detail.
  void AddTable(const TStringList& table, int kind, const std::string& what) {
    for (const std::string& line : table.Lines()) {
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos || equals == 0) continue;
      Add(line.substr(0, equals), kind, what + line.substr(equals + 1));
    }
  }

  nlohmann::json Take() { return std::move(items_); }

 private:
  TStringList seen_;
  nlohmann::json items_ = nlohmann::json::array();
};

// The host's commands as their files write them: the caption file's keys are folded, so a
// command takes the spelling of its shortcut, or else the one its caption file writes.
void AddCommands(const HelpTables& tables, UniqueItems& items) {
  std::unordered_map<std::string, std::string_view> captionNames;
  for (const std::string& name : tables.CaptionNames) {
    captionNames.try_emplace(AsciiLowerCase(name), name);
  }
  for (const std::string& line : tables.Captions.Lines()) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    std::string name = line.substr(0, equals);
    const int shortcut = tables.Shortcuts.IndexOfName(name);
    if (shortcut >= 0) {
      const std::string& written = tables.Shortcuts.Get(shortcut);
      name = written.substr(0, written.find('='));
    } else if (const auto found = captionNames.find(name); found != captionNames.end()) {
      name = found->second;
    }
    items.Add(name, kText, "caption: " + line.substr(equals + 1));
  }
  items.AddTable(tables.Shortcuts, kText, "shortcut: ");
}

// The regular files of a folder; with an `extension` (".txt"), only those that end with it in any
// letter case, and never the file `except`.
nlohmann::json FilesIn(const std::string& folder, const CodePage& codePage,
                       const std::string& extension = {}, const std::string& except = {}) {
  nlohmann::json items = nlohmann::json::array();
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(platform::SystemPath(folder), error)) {
    const std::filesystem::path& file = entry.path();
    if (!entry.is_regular_file(error) || file == platform::SystemPath(except)) continue;
    if (!extension.empty() && AsciiLowerCase(file.extension().string()) != extension) continue;
    items.push_back(Item(platform::PathOfSystemPath(file.filename()), kFile, {}, codePage));
  }
  return items;
}

// The mark of the name that the cursor stands in ("%" or "@"), or 0 outside of one; the name so
// far goes to `name`.
char OpenMark(const std::string& prefix, std::string& name, const CodePage& codePage) {
  char open = 0;
  std::size_t start = 0;
  for (ByteTypeCursor cursor(prefix, codePage); !cursor.AtEnd(); cursor.Advance()) {
    const char byte = prefix[cursor.Index()];
    if (open == 0 && cursor.IsSingle() && (byte == '%' || byte == '@')) {
      open = byte;
      start = cursor.Index() + 1;
    } else if (open != 0 && byte == open) {
      open = 0;
    }
  }
  if (open != 0) name = prefix.substr(start);
  return open;
}

nlohmann::json Topics(const HelpTables& tables) {
  UniqueItems items(tables.Code);
  items.AddTable(tables.IndexEntries, kReference, {});
  items.AddTable(tables.Associations, kReference, "associated: ");
  AddCommands(tables, items);
  return items.Take();
}

nlohmann::json Variables(const HelpTables& tables) {
  UniqueItems items(tables.Code);
  items.AddTable(tables.Definitions, kVariable, {});
  for (const char* name : kSpecialNames) items.Add(name, kKeyword, "special name");
  return items.Take();
}

}  // namespace

nlohmann::json Completions(const HelpAnalysis& analysis, const std::string& path,
                           const std::string& linePrefix) {
  const std::size_t indent = std::min(linePrefix.find_first_not_of(' '), linePrefix.size());
  const std::string trimmed = linePrefix.substr(indent);  // a trailing blank starts the argument
  const CodePage& codePage = analysis.Code;
  const std::string folder = FolderPart(analysis.SourcePath, codePage);
  if (trimmed.starts_with('!')) {
    const Tokens tokens(trimmed, codePage);
    const std::string directive = AsciiLowerCase(tokens[0]);
    const bool argument = trimmed.find(' ') != std::string::npos;
    // An include names a source like the one being written (the pages, panes and index that the
    // conversion writes are no sources), an association a list of index records.
    if (argument && directive == "!include") {
      const std::string extension =
          AsciiLowerCase(std::filesystem::path(path).extension().string());
      return FilesIn(FolderPart(path, codePage), codePage, extension, path);
    }
    if (argument && directive == "!associate")
      return FilesIn(FolderPart(path, codePage), codePage, ".lst");
    if (!argument) {
      nlohmann::json items = nlohmann::json::array();
      for (const char* name : kDirectives)
        items.push_back(Item(name, kKeyword, "directive", codePage));
      return items;
    }
  }
  std::string name;
  const char mark = OpenMark(linePrefix, name, codePage);
  if (mark == 0 || analysis.Converter == nullptr) return nlohmann::json::array();
  const HelpTables& tables = analysis.Converter->Tables();
  if (mark == '%') return Topics(tables);
  if (name.starts_with('#')) return FilesIn(folder + "../HelpImg/", codePage);
  return Variables(tables);
}
