#include "lsp/diagnostics.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/memory_file_interface.h"
#include "text/code_page.h"

namespace {

// The range of an unresolved name covers the name and its marks, not what follows it: a comma,
// or the rest of a line of double-byte text, which has no blank to end it.
TEST(Diagnostics, RangeOfAMarkedNameEndsAtItsClosingMark) {
  ActivateCodePage(platform::CodePageOf(932));
  platform::MemoryFileInterface files;
  // "Version @version@, and %<hokan>% here." then "%<hokan>%<ato>" (double-byte text after it).
  files.Put("/h/help.txt",
            "[p.html\nVersion @version@, and %\x95\xDB\x8A\xC7% here.\n"
            "%\x95\xDB\x8A\xC7%\x82\xA0\x82\xC6\n");
  const auto analysis = AnalyseHelp(files, "/h/help.txt", {}, 0, ConvertSettings{"/h/", false});
  EditorPlaces places(*analysis->Files);
  const nlohmann::json diagnostics = DiagnosticsByFile(*analysis, places)["/h/help.txt"];
  std::vector<std::array<int, 3>> ranges;
  for (const nlohmann::json& diagnostic : diagnostics) {
    const nlohmann::json& range = diagnostic["range"];
    ranges.push_back({range["start"]["line"].get<int>(), range["start"]["character"].get<int>(),
                      range["end"]["character"].get<int>()});
  }
  EXPECT_EQ(ranges, (std::vector<std::array<int, 3>>{{1, 8, 17}, {1, 23, 27}, {2, 0, 4}}))
      << diagnostics.dump();
  ActivateCodePage(CodePage());
}

}  // namespace
