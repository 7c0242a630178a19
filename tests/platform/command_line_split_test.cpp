#include "platform/command_line_split.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/json.h"

namespace {

using Items = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheProgramRules) {
  struct Row {
    std::string line;
    Items items;
  };
  const std::vector<Row> rows = {
      {"", {}},
      {" \t ", {}},
      {"p.exe a b", {"p.exe", "a", "b"}},
      {"p.exe \"a b\" c", {"p.exe", "a b", "c"}},
      // Every byte from 1 to 32 separates, not only blanks and tabs.
      {"p.exe a\x01"
       "b\nc\rd\x1f"
       "e",
       {"p.exe", "a", "b", "c", "d", "e"}},
      // Two double quotes alone are no item, wherever they stand; several pairs neither.
      {"p.exe \"\"", {"p.exe"}},
      {"p.exe a \"\" b", {"p.exe", "a", "b"}},
      {"p.exe a \"\"\"\" b", {"p.exe", "a", "b"}},
      {"p.exe \"\"x", {"p.exe", "x"}},
      // A quote run may end at the end of the line; one that holds nothing there ends the list.
      {"p.exe \"a b", {"p.exe", "a b"}},
      {"p.exe \"", {"p.exe"}},
      {"p.exe \"\"\"", {"p.exe"}},
      {"p.exe \"\"\" b", {"p.exe", " b"}},
      // Quotes are dropped wherever they stand; doubled ones inside a run give nothing.
      {"p.exe \"a\"\"b\" c", {"p.exe", "ab", "c"}},
      {"p.exe a\"b c\"d e", {"p.exe", "ab cd", "e"}},
      // A backslash is an ordinary byte, also before a quote.
      {"p.exe \"C:\\dir\\\" next", {"p.exe", "C:\\dir\\", "next"}},
      {"p.exe a\\\"b c", {"p.exe", "a\\b c"}},
      // The first item follows the same rules; leading separators are no item.
      {"  \"C:\\some dir\\p.exe\" x", {"C:\\some dir\\p.exe", "x"}},
      // A trail byte that equals a backslash or lies above 32 never splits.
      {"p.exe \"\x83\\\" \x83\x40", {"p.exe", "\x83\\", "\x83\x40"}},
      // The line ends at its first NUL byte.
      {std::string("p.exe a\0b", 9), {"p.exe", "a"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(platform::SplitCommandLine(row.line), row.items);
  }
}

// The recorded cases in which the system's argv splitting and these rules give the same items.
TEST(SplitCommandLine, AgreesWithTheRecordedSplits) {
  const std::set<std::string> agreeing = {"simple",
                                          "quoted_arg_with_blank",
                                          "quote_in_middle_of_word",
                                          "unterminated_quote",
                                          "backslashes_not_before_quote",
                                          "leading_and_trailing_blanks",
                                          "tabs",
                                          "tab_inside_quotes",
                                          "wildcard",
                                          "quoted_program_name",
                                          "program_name_unquoted_then_quote",
                                          "program_name_only",
                                          "empty_command_line"};
  const json::Value records = json::ParseFile(json::GroundtruthPath("cmdline.json"));
  int compared = 0;
  for (const char* locale : {"default_locale", "japanese_locale"}) {
    for (const json::Value& record : records[locale]["cases"].items) {
      if (agreeing.count(record["name"].text) == 0) continue;
      SCOPED_TRACE(record["name"].text);
      Items expected;
      for (const json::Value& item : record["child"]["argv"].items) expected.push_back(item.text);
      EXPECT_EQ(platform::SplitCommandLine(record["child"]["raw"].text), expected);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 2 * static_cast<int>(agreeing.size()));
}

}  // namespace
