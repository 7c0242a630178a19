/*
 * Checks what a response says of its content: the media type, taken from the file name, and the
 * charset, taken from the page or else from the code page number.
 */
#include "preview/content_type.h"

#include <gtest/gtest.h>

namespace {

// The dot must be in the last path segment: the one in "dir.v2/README" belongs to a folder, so the
// name gets the octet-stream default.
TEST(MediaTypeOf, GoesByTheExtensionInAnyCase) {
  const struct {
    std::string_view name, type;
  } rows[] = {
      {"Help.html", "text/html"},
      {"NAVI.HTM", "text/html"},
      {"style.css", "text/css"},
      {"logo.PNG", "image/png"},
      {"a.b/photo.jpg", "image/jpeg"},
      {"icon.gif", "image/gif"},
      {"Index.lst", "text/plain"},
      {"help.txt", "text/plain"},
      {"archive.zip", "application/octet-stream"},
      {"dir.v2/README", "application/octet-stream"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MediaTypeOf(row.name), row.type);
  }
}

// A declared charset beats the code page, as Shift_JIS does over 1252. The same words in body text
// declare nothing, so the koi8-r row gets the name for 932.
TEST(PageCharset, FollowsThePagesMetaElseTheCodePage) {
  const struct {
    std::string_view page;
    int codePage;
    std::string charset;
  } rows[] = {
      {"<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">",
       1252, "Shift_JIS"},
      {"<html><head><meta charset=\"utf-8\"></head>", 932, "utf-8"},
      {"<HTML><BODY>charset=koi8-r is only text</BODY>", 932, "Shift_JIS"},
      {"<HTML><BODY>plain</BODY>", 1252, "windows-1252"},
      {"", 936, "GBK"},
      {"", 949, "EUC-KR"},
      {"", 950, "Big5"},
      {"", 65001, "UTF-8"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.page);
    EXPECT_EQ(PageCharset(row.page, row.codePage), row.charset);
  }
}

}  // namespace
