#include "preview/request_path.h"

#include <gtest/gtest.h>

namespace {

using Segments = std::vector<std::string>;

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

TEST(RequestPathSegments, RefusesWhatCouldLeaveTheFolder) {
  for (const std::string_view target :
       {"/help/../secret.txt", "/help/%2e%2e/secret.txt", "/help/%2E%2E/secret.txt",
        "/help/.%2e/secret.txt", "/help/..%2fsecret.txt", "/help/./Help.html", "/help\\..\\x",
        "/help/%5c..%5cx", "//etc/passwd", "/help//Help.html", "/C:/Windows/win.ini",
        "/help/a%00.html", "/help/", "/", "", "help/Help.html", "http://host/help/Help.html",
        "/help/%zz.html", "/help/%2", "/help/..%20/secret.txt", "/help/.../secret.txt",
        "/help/Help.html."}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(RequestPathSegments(target), std::nullopt);
  }
}

}  // namespace
