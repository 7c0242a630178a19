#include "platform/uri_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct UriPathCase {
  std::string uriPath;   // as an editor sends it, decoded
  std::string filePath;  // in the ANSI code page
};

// Both ways: drive letters (in lower case in the URI, as VS Code writes them), shares, a path
// on the current drive, names with blanks.
TEST(WindowsUriPath, DrivesSharesAndFoldersBothWays) {
  const std::vector<UriPathCase> cases = {
      {"/c:/help/a.txt", "c:\\help\\a.txt"},
      {"/z:/tmp/my help/", "z:\\tmp\\my help\\"},
      {"/c:/", "c:\\"},
      {"server/share/help/a.txt", "\\\\server\\share\\help\\a.txt"},
      {"/tmp/a.txt", "\\tmp\\a.txt"},
  };
  for (const UriPathCase& row : cases) {
    SCOPED_TRACE(row.uriPath);
    EXPECT_EQ(platform::FilePathOfUriPath(row.uriPath), row.filePath);
    EXPECT_EQ(platform::UriPathOfFilePath(row.filePath), row.uriPath);
  }
  EXPECT_EQ(platform::UriPathOfFilePath("C:\\Help\\A.txt"), "/c:/Help/A.txt");
  EXPECT_EQ(platform::FilePathOfUriPath("/C:/Help"), "C:\\Help");
}

// URIs carry UTF-8; the program's paths are in the system's code page, where a trail byte may be
// the byte of a backslash ("表" is 0x95 0x5C in code page 932) and must stay what it is.
TEST(WindowsUriPath, NamesInTheSystemCodePage) {
  if (GetACP() == 932) {
    EXPECT_EQ(platform::FilePathOfUriPath("/c:/\xE8\xA1\xA8/a.txt"), "c:\\\x95\x5C\\a.txt");
    EXPECT_EQ(platform::UriPathOfFilePath("c:\\\x95\x5C\\a.txt"), "/c:/\xE8\xA1\xA8/a.txt");
  } else {
    EXPECT_EQ(platform::FilePathOfUriPath("/c:/\xC3\xA9.txt"), "c:\\\xE9.txt");  // "é"
    EXPECT_EQ(platform::UriPathOfFilePath("c:\\\xE9.txt"), "/c:/\xC3\xA9.txt");
  }
  // A name the code page cannot hold stays as it came, and is then simply not found.
  EXPECT_EQ(platform::FilePathOfUriPath("/c:/\xF0\x9F\x8C\xBF"), "c:\\\xF0\x9F\x8C\xBF");
}

}  // namespace
