#include <map>

#include "scan_test_support.h"

namespace {

class ReplacedNamesTest : public ScanFolderTest {
 protected:
  // Each suggesting warning as "SUGGESTION for BYTES", BYTES being what its Replaced place covers
  // in the source line; "SUGGESTION nowhere" for one without such a place. Those on a line of
  // `lines` only, once the whole conversion has run.
  std::map<int, std::string> Fixes(const std::vector<std::string>& lines) {
    TLeafwright& converter = Scan(lines);
    converter.SaveNavigationPane(Folder());
    converter.LinkPages(Folder());
    converter.SaveNavigationPages(Folder());
    converter.CheckLinks();
    std::map<int, std::string> fixes;
    for (const Diagnostic& warning : diagnostics_.TakeNew()) {
      if (warning.Suggestion.empty()) continue;
      const SourcePlace& at = warning.Replaced;
      std::string fix = warning.Suggestion + " nowhere";
      if (at.Column > 0) {
        EXPECT_EQ(at.File, warning.Place.File);
        EXPECT_EQ(at.Line, warning.Place.Line);
        const std::string& line = lines.at(static_cast<std::size_t>(at.Line - 1));
        fix = warning.Suggestion + " for " +
              line.substr(static_cast<std::size_t>(at.Column - 1),
                          static_cast<std::size_t>(at.Length));
      }
      fixes[warning.Place.Line] = fix;
    }
    return fixes;
  }
};

// Where each check that suggests a name finds the name it would replace: inside the markup, in
// whatever case the line writes it, a token of a directive or heading, a link's quoted value.
TEST_F(ReplacedNamesTest, EverySuggestionNamesTheBytesItReplaces) {
  // Files in memory are found by their paths as written.
  files_.AddFolder(PathOf("../HelpImg/"));
  Write("../HelpImg/screen.png", "");
  Write("../HelpImg/helpimg1.png", "");
  Write("keys.ini", "[Keys]\r\nCount=1\r\nAct1.Name=Find\r\nAct1.Shortcut=C__070\r\n");
  const std::map<int, std::string> fixes = Fixes({
      "!shortcut keys.ini Keyz",
      "!shortcut keys.ini Keys",
      "[a.html",
      "!mian",
      ":install Install",
      "text %instal% here",
      "!def colour x",
      "see @#Screen2.png@ now",
      "# <img src=\"../HelpImg/helpimg.png\">",
      "# <a href=\"a.htm#x\">page</a>",
      "# <a href=\"#instal\">anchor</a>",
      ":find Find Fnd",
      ":other %instal% title",
      "and  @colur@ there",
      "# <a name=\"install\">here</a>",
  });
  EXPECT_EQ(fixes, (std::map<int, std::string>{
                       {1, "Keys for Keyz"},
                       {4, "main for mian"},
                       {6, "install for instal"},
                       {8, "screen.png for Screen2.png"},
                       {9, "helpimg1.png for helpimg.png"},
                       {10, "a.html for a.htm"},
                       {11, "#install for #instal"},
                       {12, "Find for Fnd"},
                       {13, "install for instal"},
                       {14, "colour for colur"},
                   }));
}

}  // namespace
