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

// Both ways: drive letters (in lower case in the URI, as VS Code writes them, in upper case in
// the path, as the system does), shares, a path on the current drive, names with blanks.
TEST(WindowsUriPath, DrivesSharesAndFoldersBothWays) {
  const std::vector<UriPathCase> cases = {
      {"/c:/help/a.txt", "C:\\help\\a.txt"},
      {"/z:/tmp/my help/", "Z:\\tmp\\my help\\"},
      {"/c:/", "C:\\"},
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
  EXPECT_EQ(platform::FilePathOfUriPath("/c:/Help"), "C:\\Help");
}

// URIs carry UTF-8; the program's paths are in the system's code page, where a trail byte may be
// the byte of a backslash ("表" is 0x95 0x5C in code page 932) and must stay what it is.
TEST(WindowsUriPath, NamesInTheSystemCodePage) {
  if (GetACP() == 932) {
    EXPECT_EQ(platform::FilePathOfUriPath("/c:/\xE8\xA1\xA8/a.txt"), "C:\\\x95\x5C\\a.txt");
    EXPECT_EQ(platform::UriPathOfFilePath("c:\\\x95\x5C\\a.txt"), "/c:/\xE8\xA1\xA8/a.txt");
  } else {
    EXPECT_EQ(platform::FilePathOfUriPath("/c:/\xC3\xA9.txt"), "C:\\\xE9.txt");  // "é"
    EXPECT_EQ(platform::UriPathOfFilePath("c:\\\xE9.txt"), "/c:/\xC3\xA9.txt");
  }
  // A name the code page cannot hold is held in UTF-8, and comes back as it was sent.
  for (const std::string name : {"\xC5\x81ukasz", "\xF0\x9F\x8C\xBF"}) {
    EXPECT_EQ(platform::FilePathOfUriPath("/c:/" + name + "/a.txt"), "C:\\" + name + "\\a.txt");
    EXPECT_EQ(platform::UriPathOfFilePath("C:\\" + name + "\\a.txt"), "/c:/" + name + "/a.txt");
  }
}

}  // namespace
