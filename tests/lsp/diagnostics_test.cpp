#include <gtest/gtest.h>

#include "lsp/published_diagnostics.h"
#include "platform/memory_file_interface.h"
#include "platform/system_code_page.h"

namespace {

// The range of an unresolved name covers the name and its marks, not what follows it: a comma,
// or the rest of a line of double-byte text, which has no blank to end it.
TEST(Diagnostics, RangeOfAMarkedNameEndsAtItsClosingMark) {
  platform::MemoryFileInterface files;
  // "Version @version@, and %<hokan>% here." then "%<hokan>%<ato>" (double-byte text after it).
  files.Put("/h/help.txt",
            "[p.html\nVersion @version@, and %\x95\xDB\x8A\xC7% here.\n"
            "%\x95\xDB\x8A\xC7%\x82\xA0\x82\xC6\n");
  const auto analysis = AnalyseHelp(
      files, "/h/help.txt", {},
      ConvertSettings{.ProgramFolder = "/h/", .AnsiCodePage = platform::CodePageOf(932)});
  DocumentUris uris;
  EditorPlaces places(*analysis->Files, uris, analysis->Code);
  const nlohmann::json diagnostics = DiagnosticsByFile(*analysis, places)["/h/help.txt"];
  std::vector<std::array<int, 3>> ranges;
  for (const nlohmann::json& diagnostic : diagnostics) {
    const nlohmann::json& range = diagnostic["range"];
    ranges.push_back({range["start"]["line"].get<int>(), range["start"]["character"].get<int>(),
                      range["end"]["character"].get<int>()});
  }
  EXPECT_EQ(ranges, (std::vector<std::array<int, 3>>{{1, 8, 17}, {1, 23, 27}, {2, 0, 4}}))
      << diagnostics.dump();
}

// Each file is published under the URI the editor named it by, the others under their own.
TEST(Diagnostics, PublishedUnderTheEditorsUris) {
  platform::MemoryFileInterface files;
  files.Put("/h/help.txt", "[p.html\n!include inc.txt\nSee %nowhere%.\n");
  files.Put("/h/inc.txt", "See %elsewhere%.\n");
  const auto analysis = AnalyseHelp(files, "/h/help.txt", {}, ConvertSettings{"/h/", false});
  DocumentUris uris;
  ASSERT_EQ(uris.PathOf("file://localhost/h/%68elp.txt"), "/h/help.txt");
  EditorPlaces places(*analysis->Files, uris, analysis->Code);
  std::set<std::string> withDiagnostics;
  std::set<std::string> published;
  for (const std::string& message : PublishedDiagnostics(*analysis, places, withDiagnostics)) {
    const nlohmann::json params = nlohmann::json::parse(message)["params"];
    EXPECT_EQ(params["diagnostics"].size(), 1u) << message;
    published.insert(params["uri"].get<std::string>());
  }
  EXPECT_EQ(published,
            (std::set<std::string>{"file://localhost/h/%68elp.txt", "file:///h/inc.txt"}));
}

}  // namespace
