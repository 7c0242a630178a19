#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "lsp/help_analysis.h"
#include "lsp/published_diagnostics.h"
#include "platform/memory_file_interface.h"

namespace {

constexpr const char* kHelp = "/h/help.txt";

const char* const kSource =
    "[a.html\n"
    ":top Top\n"
    "!def version 1.0\n"
    "!include inc.txt\n"
    "See %top% and @version@.\n"
    "[b.html\n"
    ":second Second\n"
    "Text of b with %missing%.\n";

// What the editor is shown of an analysis: each file's diagnostics with their edits, the error
// among them with its note, and the files published.
nlohmann::json Shown(const HelpAnalysis& analysis) {
  DocumentUris uris;
  EditorPlaces places(*analysis.Files, uris, analysis.Code);
  nlohmann::json shown;
  for (const auto& [path, diagnostics] : DiagnosticsByFile(analysis, places)) {
    shown["diagnostics"][path] = diagnostics;
  }
  shown["files"] = analysis.HelpFiles;
  if (analysis.Error) shown["note"] = analysis.Error->Note();
  return shown;
}

// The documents after an edit: a path's new text, or none when the editor closed it.
using DocumentEdits = std::map<std::string, std::optional<std::string>>;

OpenDocuments::Snapshot Edited(OpenDocuments::Snapshot documents, const DocumentEdits& edits) {
  for (const auto& [path, text] : edits) {
    if (text) {
      documents[path] = *text;
    } else {
      documents.erase(path);
    }
  }
  return documents;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A table of edits, each followed by an analysis that reuses the one before where it may; what the
// editor is shown must be what a full analysis of the same documents shows, and the reuse must
// happen exactly where no file the help reads changed.
TEST(AnalysisReuse, ShowsWhatAFullAnalysisShows) {
  platform::MemoryFileInterface disk;
  disk.Put(kHelp, kSource);
  disk.Put("/h/inc.txt", ":inc Included\nSee %second%.\n");
  const std::string source = kSource;
  const std::string withWarnings = Replaced(source, "%top% and", "%top%, %nowhere% and");
  const std::string withHeading = Replaced(withWarnings, ":second Second", ":third Second");
  const std::string withDefinition =
      Replaced(withHeading, "Text of b", "Version @later@.\n!def later 2.0\nText of @later@ b");
  const std::string withoutPage = Replaced(withDefinition, "[b.html\n", "");
  const std::string withMissingInclude =
      Replaced(withoutPage, "!include inc.txt", "!include ch.txt");
  const struct {
    const char* what;
    DocumentEdits edits;
    bool reused;
  } rows[] = {
      {"text inside a page", {{kHelp, Replaced(source, "Text of b", "Text of page b")}}, false},
      {"an edit that removes a warning", {{kHelp, Replaced(source, "%missing%", "%top%")}}, false},
      {"an edit that adds a warning", {{kHelp, withWarnings}}, false},
      {"a document outside the help", {{"/notes/todo.txt", "[x.html\n%nothing%\n"}}, true},
      {"an edit of that document", {{"/notes/todo.txt", "changed"}}, true},
      // Typed and taken back within one pause: the documents are as they were.
      {"an edit undone before the analysis", {}, true},
      {"an edited heading", {{kHelp, withHeading}}, false},
      {"a new definition", {{kHelp, withDefinition}}, false},
      {"a removed page marker", {{kHelp, withoutPage}}, false},
      {"an edit in an included file",
       {{"/h/inc.txt", ":inc Included\nSee %third%, %b%.\n"}},
       false},
      {"undo in the included file", {{"/h/inc.txt", ":inc Included\nSee %second%.\n"}}, false},
      {"the included file closed", {{"/h/inc.txt", std::nullopt}}, false},
      {"an include of a missing file", {{kHelp, withMissingInclude}}, false},
      {"a document beside it, in the folder listed for a near name", {{"/h/chs.txt", "x"}}, false},
      {"undo of the include", {{kHelp, withoutPage}}, false},
      {"the help closed", {{kHelp, std::nullopt}, {"/h/chs.txt", std::nullopt}}, false},
  };
  const ConvertSettings settings{"/h/", false};
  OpenDocuments::Snapshot documents = {{kHelp, source}};
  std::shared_ptr<HelpAnalysis> analysis = AnalyseHelp(disk, kHelp, documents, settings);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    documents = Edited(documents, row.edits);
    const bool reused = ReuseAnalysis(*analysis, documents);
    if (!reused) analysis = AnalyseHelp(disk, kHelp, documents, settings);
    EXPECT_EQ(reused, row.reused);
    EXPECT_EQ(Shown(*analysis), Shown(*AnalyseHelp(disk, kHelp, documents, settings)));
  }
}

}  // namespace
