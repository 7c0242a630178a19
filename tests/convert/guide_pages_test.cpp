#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "convert/diagnostics.h"

namespace {

// The kinds that the guide's warning pages ("[w-KIND.html" markers) are about.
std::set<std::string> KindsWithPages() {
  std::ifstream file(std::filesystem::path(LEAFWRIGHT_SOURCE_DIR) / "examples" / "guide" /
                     "warnings.txt");
  std::set<std::string> kinds;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("[w-") && line.ends_with(".html")) {
      kinds.insert(line.substr(3, line.size() - 3 - 5));
    }
  }
  return kinds;
}

}  // namespace

// Every warning links to its page in the guide: a kind without a page would link nowhere.
TEST(GuidePages, EveryKindOfWarningHasItsPageAndEveryPageItsKind) {
  const std::set<std::string> pages = KindsWithPages();
  std::set<std::string> kinds;
  for (const std::string_view name : KindNames()) kinds.emplace(name);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages, kinds);
}
