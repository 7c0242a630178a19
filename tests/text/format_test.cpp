/*
 * Checks Format, which fills percent specifiers from a list of typed arguments. One table pairs
 * formats and arguments with the expected text, covering indexes, widths, precisions and number
 * forms. The other lists formats that must raise, either because an argument is lacking or because
 * the specifier is malformed or does not fit its argument.
 */
#include "text/format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_error.h"

namespace {

using Args = std::vector<FormatArg>;

TEST(Format, FillsSpecifiersFromTheArguments) {
  struct Row {
    std::string format;
    Args args;
    std::string expected;
  };
  // An explicit index also moves the running position: "%1:s %s %0:s %s" takes b, then c, then a,
  // then b. A star takes its width or precision from the arguments first, and a negative width
  // aligns left. Precision pads digits without counting the sign, so -7 with .3 gives -007.
  // Surplus arguments are ignored.
  const std::vector<Row> rows = {
      {"%s=%s#%d;%s;%s;%s",
       {"Open", "p1.html", 3, "Open_File", "", "i.gif"},
       "Open=p1.html#3;Open_File;;i.gif"},
      {"navi%d.html", {12}, "navi12.html"},
      {"100%%", {}, "100%"},
      {"plain", {"left", 1}, "plain"},
      {"", {}, ""},
      {"%d %d", {-5, 2147483647}, "-5 2147483647"},
      {"%1:s %0:s", {"a", "b"}, "b a"},
      {"%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
      {"[%5s][%-5s]", {"ab", "cd"}, "[   ab][cd   ]"},
      {"[%2s]", {"abcd"}, "[abcd]"},
      {"[%.3s][%.0s]", {"abcdef", "x"}, "[abc][]"},
      {"[%5.2s]", {"abcdef"}, "[   ab]"},
      {"[%*s][%-*s]", {4, "a", 3, "b"}, "[   a][b  ]"},
      {"[%*s]", {-3, "a"}, "[a  ]"},
      {"[%.*s]", {2, "abc"}, "[ab]"},
      {"[%5d][%-5d][%.3d][%.3d]", {42, 42, 7, -7}, "[   42][42   ][007][-007]"},
      {"%x %X %x", {255, 4096, -1}, "FF 1000 FFFFFFFF"},
      {"%.4x", {10}, "000A"},
      {"%u %u", {7, -1}, "7 4294967295"},
      {"%S %D", {"up", 3}, "up 3"},
      {"%d", {-2147483647 - 1}, "-2147483648"},
      {"%s", {std::string_view("a\0b", 3)}, std::string("a\0b", 3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(Format(row.format, row.args), row.expected);
  }
}

TEST(Format, RaisesWithTheWholeFormatString) {
  struct Row {
    std::string format;
    Args args;
    std::string message;
  };
  const std::string noArgument = "No argument for format '%s'";
  // The message quotes the whole format, not just the failing specifier. A star with no argument
  // left counts as a missing argument, but a star given text is a mismatch. The width 2000000000
  // fits an int and is still refused.
  const std::vector<Row> rows = {
      {"a %s b", {}, "No argument for format 'a %s b'"},
      {"%s %s", {"x"}, "No argument for format '%s %s'"},
      {"%2:s", {"x", "y"}, "No argument for format '%2:s'"},
      {"%*s", {}, "No argument for format '%*s'"},
      {"x %d", {"text"}, "Format 'x %d' invalid or incompatible with argument"},
      {"%s", {5}, "Format '%s' invalid or incompatible with argument"},
      {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
      {"%z", {"a"}, "Format '%z' invalid or incompatible with argument"},
      {"50%", {}, "Format '50%' invalid or incompatible with argument"},
      {"%-5", {1}, "Format '%-5' invalid or incompatible with argument"},
      {"%*s", {"4", "a"}, "Format '%*s' invalid or incompatible with argument"},
      {"%2000000000s", {"a"}, "Format '%2000000000s' invalid or incompatible with argument"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    testing_support::ExpectError([&] { Format(row.format, row.args); }, row.message);
  }
}

}  // namespace
