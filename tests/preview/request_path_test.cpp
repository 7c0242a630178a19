/*
 * Checks how a request target becomes the decoded folder and file names it stands for, or nothing
 * when it is refused. Query and fragment are cut off and percent escapes are decoded once. Which
 * bytes are backslashes depends on the code page, so the last test passes one with double-byte
 * characters.
 */
#include "preview/request_path.h"

#include <gtest/gtest.h>

namespace {

using Segments = std::vector<std::string>;

// "%252e" becomes the plain text "%2e" and stays so; a second pass would turn that segment into
// "..". Dots that merely begin a longer name, as in "..x", are allowed.
TEST(RequestPathSegments, SplitsAndDecodesPlainPaths) {
  const struct {
    std::string_view target;
    Segments segments;
  } rows[] = {
      {"/help/Help.html", {"help", "Help.html"}},
      {"/help/files.html?x=1#3", {"help", "files.html"}},
      {"/HelpImg/a%20b.png", {"HelpImg", "a b.png"}},
      {"/help/%252e%252e", {"help", "%2e%2e"}},  // decoded once only
      {"/help/..x", {"help", "..x"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.target);
    EXPECT_EQ(RequestPathSegments(row.target), std::optional(row.segments));
  }
}

// The dots and slashes have to be judged after decoding, since "%2e%2e" and "..%2f" show theirs
// only then. Windows drops dots and spaces at the end of a name, so "..%20" could mean the parent
// folder there.
TEST(RequestPathSegments, RefusesWhatCouldLeaveTheFolder) {
  for (const std::string_view target : {"/help/../secret.txt",
                                        "/help/%2e%2e/secret.txt",
                                        "/help/%2E%2E/secret.txt",
                                        "/help/.%2e/secret.txt",
                                        "/help/..%2fsecret.txt",
                                        "/help/./Help.html",
                                        "/help\\..\\x",
                                        "/help/%5c..%5cx",
                                        "//etc/passwd",
                                        "/help//Help.html",
                                        "/C:/Windows/win.ini",
                                        "/help/a%00.html",
                                        "/help/",
                                        "/",
                                        "",
                                        "help/Help.html",
                                        "http://host/help/Help.html",
                                        "/help/%zz.html",
                                        "/help/%2",
                                        "/help/..%20/secret.txt",
                                        "/help/.../secret.txt",
                                        "/help/Help.html."}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(RequestPathSegments(target), std::nullopt);
  }
}

// In Shift_JIS the second byte of "表" (0x95 0x5C) is that of a backslash, and is none; a
// backslash after a whole character still is.
TEST(RequestPathSegments, ReadsBackslashBytesByTheCodePage) {
  // A byte from 0x81 to 0x9F or from 0xE0 to 0xFC takes the next one along: 0x95 pairs with 0x5C,
  // and 0x8E with 0xA6.
  const CodePage shiftJis(932, {{0x81, 0x9F}, {0xE0, 0xFC}});
  EXPECT_EQ(RequestPathSegments("/help/%95%5C%8E%A6.html", shiftJis),
            std::optional(Segments{"help", "\x95\x5C\x8E\xA6.html"}));
  // In the first target the second 0x5C follows a finished pair and so is a backslash. A lead byte
  // must not swallow the slash or the NUL behind it either.
  for (const std::string_view target : {"/help/%95%5C%5C..", "/help/%95%5C..%5Cx",
                                        "/help/%95%5C%8E%A6%5Cx", "/help/%95/", "/help/%95%00"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(RequestPathSegments(target, shiftJis), std::nullopt);
  }
  EXPECT_EQ(RequestPathSegments("/help/%95%5C%8E%A6.html"), std::nullopt);  // in 1252
}

}  // namespace
