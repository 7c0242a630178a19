/*
 * Checks where WithLiveScript puts its script into a page and that the bytes around it stay as
 * they were. The expected pages are joined from the text before, the script and the text after, so
 * the script's wording can change without touching the table.
 */
#include "preview/live_script.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The script alone, as it goes into an empty page.
std::string Script() {
  return WithLiveScript("");
}

// The last end tag counts, in upper or lower case: in the second row the script goes before
// "</Body>", not before the earlier "</body>".
TEST(WithLiveScript, GoesBeforeTheBodysEndElseBeforeAFramesetElseAtTheEnd) {
  const std::string script = Script();
  const struct {
    std::string page, before, after;
  } rows[] = {
      {"<HTML><BODY>text</BODY></HTML>", "<HTML><BODY>text", "</BODY></HTML>"},
      {"<p>a</body> <p>b</Body>\r\n", "<p>a</body> <p>b", "</Body>\r\n"},
      {"<HTML><HEAD></HEAD>\n<FRAMESET COLS=\"220,*\"></FRAMESET></HTML>", "<HTML><HEAD></HEAD>\n",
       "<FRAMESET COLS=\"220,*\"></FRAMESET></HTML>"},
      {"<P>no end", "<P>no end", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.page);
    EXPECT_EQ(WithLiveScript(row.page), row.before + script + row.after);
  }
}

TEST(WithLiveScript, TheScriptIsAsciiAndListensOnTheEventPath) {
  const std::string script = Script();
  EXPECT_TRUE(script.starts_with("<script>"));
  EXPECT_TRUE(script.ends_with("</script>\n"));
  // ASCII bytes can go into a UTF-8, windows-1252 or double-byte page without conversion.
  EXPECT_TRUE(std::all_of(script.begin(), script.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_NE(script.find(std::string(kLiveEventsPath)), std::string::npos);
}

TEST(WithLiveScript, LeavesDoubleByteTextAsItIs) {
  // Shift_JIS text whose second bytes look like markup ("\x83\x5c" is a katakana letter).
  const std::string page = "<BODY>\x83\x5c\x95\x5c</BODY>";
  EXPECT_EQ(WithLiveScript(page), "<BODY>\x83\x5c\x95\x5c" + Script() + "</BODY>");
}

}  // namespace
