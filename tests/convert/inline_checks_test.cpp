#include "convert/inline_checks.h"

#include "scan_test_support.h"

namespace {

class InlineChecksTest : public ScanFolderTest {
 protected:
  // The warnings about what text lines show, as "LINE:COL: MESSAGE", once the pages are linked.
  std::vector<std::string> InlineWarnings(const std::vector<std::string>& source) {
    Scan(source).LinkPages(Folder());
    std::vector<std::string> warnings;
    for (const Diagnostic& warning : diagnostics_.TakeNew()) {
      if (warning.Kind != DiagnosticKind::Reference && warning.Kind != DiagnosticKind::Variable &&
          warning.Kind != DiagnosticKind::Image) {
        continue;
      }
      warnings.push_back(std::to_string(warning.Place.Line) + ":" +
                         std::to_string(warning.Place.Column) + ": " + warning.Message);
    }
    return warnings;
  }
};

// What the first conversion leaves is judged by what the linking pass makes of it: names defined
// further down resolve, and a name that a value brought in has no place of its own. A line that a
// resolved title starts with blanks still places its names. A heading's missing icon is reported
// once, at the heading, not at the references that show it.
TEST_F(InlineChecksTest, NamesLeftForTheLinkingPassAreCheckedThere) {
  EXPECT_EQ(InlineWarnings({
                "[a.html",
                ":lead _Lead",
                "!def v %nothere%",
                "%#later% @v@ %gone% @late@",
                "%@lead% %gone% @undefined@",
                "%+later% %@gone% @late@ @open",
                ":later Later Cmd Missing.gif",
                "!def late x",
            }),
            (std::vector<std::string>{
                "7:18: image 'missing.gif' not found in '../HelpImg/'",
                "4:14: unresolved reference '%gone%'",
                "5:9: unresolved reference '%gone%'",
                "5:16: unresolved variable '@undefined@'",
                "6:10: unresolved reference '%@gone%'",
                "6:25: unresolved variable '@open'",
            }));
}

}  // namespace
