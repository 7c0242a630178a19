/*
 * Round-trip tests of an in-memory file store that shares repeated content, and of an overlay that
 * keeps writes in memory above another file interface. The store is checked for exact bytes first,
 * then for its size when 200 similar pages are put. The overlay test reads through both layers and
 * ends by looking at the lower one directly.
 */
#include "platform/chunked_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_interface.h"
#include "platform/overlay_file_interface.h"

namespace {

// Each row carries its number three times and the stem once, so rows differ within a text, and
// texts with different stems have no row in common.
std::string Lines(int first, int count, const std::string& stem) {
  std::string text;
  for (int n = first; n < first + count; ++n) {
    text += "<A   ID=\"" + std::to_string(n) + "\" ><A HREF=\"" + stem + std::to_string(n) +
            ".html\">Item " + std::to_string(n) + "</A><BR>\r\n";
  }
  return text;
}

TEST(ChunkedFiles, GivesBackTheBytesPut) {
  // These texts cover no bytes, a missing final line end, bare and mixed line ends, and long runs
  // with a line end at every byte or at none. The explicit length 12 keeps the bytes after the
  // NUL, where a plain literal would stop.
  const std::vector<std::string> texts = {"",
                                          "one line, no end",
                                          "\n",
                                          "\r\n\r\n\n",
                                          std::string("nul\0byte\n\x81\x40\n", 12),
                                          Lines(0, 500, "p") + "last line, no end",
                                          std::string(100000, '\n'),
                                          std::string(100000, 'x')};
  platform::ChunkedFiles files;
  for (std::size_t i = 0; i < texts.size(); ++i) files.Put("f" + std::to_string(i), texts[i]);
  // Reading starts only after every put, so a later file that disturbed an earlier one would show.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(files.Has("f" + std::to_string(i)));
    EXPECT_EQ(files.Get("f" + std::to_string(i)), texts[i]);
  }
  files.Put("f1", "put again");
  EXPECT_EQ(files.Get("f1"), "put again");
  // "f" is only a prefix of the stored names; a lookup must match the whole name.
  EXPECT_FALSE(files.Has("f"));
}

// A pane repeated in many pages, each with its own lines spliced in somewhere: the pane's lines
// are held about once, not once a page (200 pages of 110 KB each).
TEST(ChunkedFiles, PagesThatRepeatAPaneShareItsChunks) {
  const std::string head = Lines(0, 1000, "p");
  const std::string tail = Lines(1000, 1000, "q");
  platform::ChunkedFiles files;
  std::size_t written = 0;
  for (int page = 0; page < 200; ++page) {
    // The closing quote keeps ID="5" from matching ID="50". The largest number sought is 199 * 5 =
    // 995, within the 1000 rows of head, so the search succeeds and each page is split at a
    // different row.
    const std::size_t at = head.find("<A   ID=\"" + std::to_string(page * 5) + "\"");
    const std::string text =
        head.substr(0, at) + Lines(page * 10, 3, "own") + head.substr(at) + tail;
    files.Put("navi" + std::to_string(page) + ".html", text);
    written += text.size();
    ASSERT_EQ(files.Get("navi" + std::to_string(page) + ".html"), text);
  }
  // The pane once, and for each page its own lines with a chunk or two around them.
  EXPECT_LT(files.HeldBytes(), head.size() + tail.size() + 200 * 4096);
  EXPECT_GT(written, 20 * files.HeldBytes());
}

TEST(OverlayFiles, WritesStayInMemoryOverTheFilesBelow) {
  platform::MemoryFileInterface disk;
  disk.Put("help/help.txt", "source");
  disk.Put("help/p1.html", "old page");
  platform::OverlayFileInterface overlay(disk);
  EXPECT_EQ(overlay.WriteFile("help/p1.html", "new page"), platform::WriteResult::Written);
  EXPECT_EQ(overlay.WriteFile("help/sub/p2.html", ""), platform::WriteResult::Written);
  EXPECT_EQ(overlay.ReadFile("help/p1.html").Bytes, "new page");
  EXPECT_EQ(overlay.ReadStart("help/p1.html", 3).Bytes, "new");
  EXPECT_EQ(overlay.ReadStart("help/help.txt", 3).Bytes, "sou");
  EXPECT_EQ(overlay.ReadFile("help/help.txt").Bytes, "source");
  // An empty file counts as read, which tells it apart from the missing p3.html below.
  EXPECT_TRUE(overlay.ReadFile("help/sub/p2.html").WasRead());
  EXPECT_FALSE(overlay.ReadFile("help/p3.html").WasRead());
  EXPECT_TRUE(overlay.FileExists("help/sub/p2.html"));
  // p1.html exists in both layers but is listed once, and p2.html in the subfolder is left out.
  EXPECT_EQ(overlay.FileNames("help/"), (std::vector<std::string>{"help.txt", "p1.html"}));
  // No p9.html exists in either layer, so the refusal does not come from a taken target name.
  EXPECT_FALSE(overlay.RenameNoReplace("help/p1.html", "help/p9.html"));
  EXPECT_EQ(disk.Get("help/p1.html"), "old page");
  EXPECT_EQ(disk.Files().size(), 2u);
}

}  // namespace
