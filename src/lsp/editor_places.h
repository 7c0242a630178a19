#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/document_uris.h"
#include "lsp/help_outline.h"
#include "lsp/open_documents.h"
#include "platform/file_interface.h"

// {"start": {...}, "end": {...}}.
nlohmann::json RangeJson(const EditorRange& range);

// Turns places in code-page bytes into the editor's ranges and back, reading each file's lines
// once through the analysis's files, and names files by the URIs the editor uses.
class EditorPlaces {
 public:
  // The files are bytes of the code page, which must outlive the places.
  EditorPlaces(platform::FileInterface& files, const DocumentUris& uris, const CodePage& codePage)
      : files_(files), uris_(uris), codePage_(codePage) {}

  // Valid as long as these places are.
  std::string_view LineText(const std::string& path, int line);
  // The place in UTF-16 columns.
  EditorRange EditorRangeOf(const OutlinePlace& place);
  // {"start": {...}, "end": {...}} in UTF-16 columns.
  nlohmann::json Range(const OutlinePlace& place);
  // {"uri": ..., "range": ...}.
  nlohmann::json Location(const OutlinePlace& place);
  // The URI of a file as the editor names it.
  std::string Uri(const std::string& path) const { return uris_.UriOf(path); }
  const CodePage& Code() const { return codePage_; }
  // The byte column of an editor position.
  std::size_t ByteColumnAt(const std::string& path, int line, int character);

 private:
  // A file's bytes and its lines within them, split as the conversion splits them.
  struct FileLines {
    std::string Bytes;
    std::vector<std::string_view> Lines;
  };

  platform::FileInterface& files_;
  const DocumentUris& uris_;
  const CodePage& codePage_;
  std::map<std::string, FileLines> lines_;
};

// The name under a byte column between `mark` bytes ("%topic%", "@name@"): its place, or none.
struct MarkedName {
  char Mark = 0;
  std::string Name;
  OutlinePlace Place;
};
std::optional<MarkedName> UseAt(const HelpOutline& outline, const std::string& path, int line,
                                std::size_t column);
