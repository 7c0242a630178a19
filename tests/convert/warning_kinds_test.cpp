#include "convert/warning_kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// Each kind of the catalogue is documented where an author or a maintainer looks for it: its row
// in docs/warnings.md, its page and its row in the guide's table (with the catalogue's summary),
// and its name in the manual page's list. A new kind without them fails here.

namespace {

std::string FileText(const char* relativePath) {
  std::ifstream file(std::string(LEAFWRIGHT_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(WarningKinds, EveryKindIsDocumented) {
  const std::string reference = FileText("docs/warnings.md");
  const std::string guide = FileText("examples/guide/warnings.txt");
  const std::string manual = FileText("docs/leafwright.1.scd.in");
  ASSERT_FALSE(reference.empty());
  ASSERT_FALSE(guide.empty());
  ASSERT_FALSE(manual.empty());
  for (const WarningKind& row : kWarningKinds) {
    const std::string name(row.Name);
    const std::string page(row.GuidePage);
    SCOPED_TRACE(name);
    EXPECT_EQ(page, "w-" + name + ".html");
    EXPECT_EQ(Occurrences(reference, "\n| [`" + name + "`](../examples/guide/" + page + ") | "), 1)
        << "docs/warnings.md needs one row for the kind";
    EXPECT_EQ(Occurrences(guide, "\n[" + page + "\n"), 1) << "the guide needs the kind's page";
    EXPECT_EQ(Occurrences(guide, "<A HREF=\"" + page + "\">" + name + "</A></TD><TD>" +
                                     std::string(row.Summary) + "</TD>"),
              1)
        << "the guide's table of kinds needs the kind with the catalogue's summary";
    EXPECT_GE(Occurrences(manual, "*" + name + "*"), 1) << "the manual page needs the kind";
  }
  // No row, page or table entry for a kind that the program does not have.
  EXPECT_EQ(Occurrences(reference, "\n| [`"), static_cast<int>(kWarningKinds.size()));
  EXPECT_EQ(Occurrences(guide, "\n[w-"), static_cast<int>(kWarningKinds.size()));
  EXPECT_EQ(Occurrences(guide, "<TR><TD><A HREF=\"w-"), static_cast<int>(kWarningKinds.size()));
}

}  // namespace
