#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "convert/diagnostics.h"

// The ledger of the language's silent rules (docs/silent-rules.md) and its fixtures agree: every
// row has its folder tests/fixtures/silent-ROW, every such folder has its row, and the folder's
// expected output holds the row's warning kind, or no warning where the row gives none.

namespace {

const std::filesystem::path kSource = LEAFWRIGHT_SOURCE_DIR;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct LedgerRow {
  std::string id;
  std::string warning;  // the last cell
};

std::vector<LedgerRow> LedgerRows() {
  std::vector<LedgerRow> rows;
  std::istringstream ledger(FileText(kSource / "docs/silent-rules.md"));
  const std::regex row(R"(^\| `([a-z0-9-]+)` \|.*\| ([^|]*) \|$)");
  for (std::string line; std::getline(ledger, line);) {
    std::smatch match;
    if (std::regex_match(line, match, row)) rows.push_back({match[1], match[2]});
  }
  return rows;
}

TEST(SilentRules, EveryRowHasItsFixtureAndEveryFixtureItsRow) {
  const std::vector<LedgerRow> rows = LedgerRows();
  ASSERT_GE(rows.size(), 30u);
  std::set<std::string> ids;
  for (const LedgerRow& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(ids.insert(row.id).second) << "the row is in the ledger twice";
    const std::filesystem::path folder = kSource / "tests/fixtures" / ("silent-" + row.id);
    ASSERT_TRUE(std::filesystem::is_directory(folder / "in")) << "the row needs its fixture";
    const std::string stderrText = FileText(folder / "stderr");
    std::smatch kind;
    if (std::regex_search(row.warning, kind, std::regex("`-W([a-z-]+)`"))) {
      EXPECT_TRUE(KindNamed(kind[1].str()).has_value()) << kind[1];
      EXPECT_NE(stderrText.find("[-W" + kind[1].str() + "]"), std::string::npos)
          << "the fixture must show the row's warning";
    } else {
      EXPECT_TRUE(row.warning.starts_with("none")) << "a row without a warning says why";
      EXPECT_TRUE(std::filesystem::exists(folder / "stderr"));
      EXPECT_EQ(stderrText.find("warning:"), std::string::npos);
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "tests/fixtures")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("silent-")) {
      EXPECT_TRUE(ids.contains(name.substr(7))) << name << " needs its row in the ledger";
    }
  }
}

}  // namespace
