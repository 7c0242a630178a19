#include "shell/diagnostic_format.h"

#include <gtest/gtest.h>

#include "convert/guide_page.h"

namespace {

std::string Same(std::string_view text) {
  return std::string(text);
}

TEST(DiagnosticFormat, SourceExcerptPutsTheCaretUnderTheColumn) {
  struct Row {
    std::string line;
    int column;
    std::string excerpt;
  };
  const std::vector<Row> rows = {
      {"See %intor% here", 5, "See %intor% here\n    ^\n"},
      {"See %intor% here", 1, "See %intor% here\n^\n"},
      {"See %intor% here", 0, "See %intor% here\n"},
      // Tabs stay tabs, so that the terminal moves the caret as far as the line.
      {"\tx\t@y@", 5, "\tx\t@y@\n\t \t ^\n"},
      // A column past the line's end stands right behind it.
      {"ab", 9, "ab\n  ^\n"},
      // One double-byte character before the column: the two bytes are one wide character.
      {"\x83\x5C%a%", 3, "\x83\x5C%a%\n  ^\n"},
  };
  const ShownColumns columns = [](std::string_view text) {
    // The terminal sees the double-byte character as one wide one.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool lead = static_cast<unsigned char>(text[i]) > 0x80;
      count += lead ? 2 : 1;
      if (lead) ++i;
    }
    return count;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(SourceExcerpt(row.line, row.column, Same, columns), row.excerpt);
  }
  // The line as a UTF-8 terminal shows it: the caret counts the columns of what it shows.
  const ShownText asUtf8 = [](std::string_view text) {
    std::string shown(text);
    const std::size_t at = shown.find("\x83\x5C");
    if (at != std::string::npos) shown.replace(at, 2, "\xE3\x82\xBD");  // KATAKANA LETTER SO
    return shown;
  };
  const ShownColumns utf8Columns = [](std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      count += byte >= 0xC0 ? 2 : (byte & 0xC0) == 0x80 ? 0 : 1;
    }
    return count;
  };
  EXPECT_EQ(SourceExcerpt("\x83\x5C%a%", 3, asUtf8, utf8Columns), "\xE3\x82\xBD%a%\n  ^\n");
}

TEST(DiagnosticFormat, AWarningMadeAnErrorSaysSo) {
  Diagnostic warning;
  warning.Place = {"help.txt", 3, 7};
  warning.Kind = DiagnosticKind::Link;
  warning.Message = "m";
  warning.NotePlace = {"help.txt", 1, 1};
  warning.NoteMessage = "n";
  EXPECT_EQ(DiagnosticText(warning, Same, "", "line\n^\n"),
            "help.txt:3:7: warning: m [-Wlink]\nline\n^\nhelp.txt:1:1: note: n\n");
  warning.AsError = true;
  EXPECT_EQ(DiagnosticText(warning, Same, ""),
            "help.txt:3:7: error: m [-Werror=link]\nhelp.txt:1:1: note: n\n");
  EXPECT_EQ(DiagnosticJson(warning, Same, ""),
            R"({"file":"help.txt","line":3,"column":7,"severity":"error","kind":"link","guide":")" +
                GuidePageUrl(DiagnosticKind::Link) +
                R"(",)"
                R"("message":"m","suggestion":null,"note":{"file":"help.txt","line":1,"column":1,)"
                R"("message":"n"}})"
                "\n");
}

}  // namespace
