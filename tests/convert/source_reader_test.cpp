#include "convert/source_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scan_test_support.h"

namespace {

// Walks a source the way the scan does: a line "inc NAME" includes the file NAME of the folder.
// Gives "location line" for each line handed out, or ends with "error: message" at the fault.
class SourceReaderTest : public ScanFolderTest {
 protected:
  std::vector<std::string> Walk(const std::vector<std::string>& rootLines) {
    const std::string root = Crlf(rootLines);
    SourceReader reader(files_, root, PathOf("help.txt"));
    std::vector<std::string> seen;
    while (const std::optional<std::string_view> line = reader.Next()) {
      seen.push_back(Relative(LocationText(reader.Place())) + " " + std::string(*line));
      if (!line->starts_with("inc ")) continue;
      try {
        reader.Include(PathOf(std::string(line->substr(4))));
      } catch (const LeafwrightError& error) {
        seen.push_back("error: " + Relative(error.what()) + " at " +
                       Relative(LocationText(reader.Place())));
        break;
      }
    }
    return seen;
  }

  // The text with the folder taken out of every path, to keep the tables short.
  std::string Relative(std::string text) const {
    const std::string folder = Folder();
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
      text.erase(at, folder.size());
    return text;
  }
};

TEST_F(SourceReaderTest, IncludedLinesFollowTheirDirectiveAndNestInPlace) {
  Write("a.txt", Crlf({"a1", "inc b.txt", "a3"}));
  Write("b.txt", Crlf({"b1"}));
  Write("empty.txt", "");
  const std::vector<std::string> expected = {"help.txt:1 r1",        "help.txt:2 inc a.txt",
                                             "a.txt:1 a1",           "a.txt:2 inc b.txt",
                                             "b.txt:1 b1",           "a.txt:3 a3",
                                             "help.txt:3 r3",        "help.txt:4 inc empty.txt",
                                             "help.txt:5 inc b.txt", "b.txt:1 b1",
                                             "help.txt:6 inc b.txt", "b.txt:1 b1"};
  EXPECT_EQ(Walk({"r1", "inc a.txt", "r3", "inc empty.txt", "inc b.txt", "inc b.txt"}), expected);
}

TEST_F(SourceReaderTest, IncludeCyclesAreRefused) {
  Write("self.txt", Crlf({"s1", "inc self.txt"}));
  Write("a.txt", Crlf({"inc b.txt"}));
  Write("b.txt", Crlf({"b1", "inc a.txt", "b3"}));
  Write("root.txt", Crlf({"inc help.txt"}));
  struct Row {
    std::vector<std::string> root;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows = {
      // A file including itself on its last line is still being expanded.
      {{"inc self.txt"},
       {"help.txt:1 inc self.txt", "self.txt:1 s1", "self.txt:2 inc self.txt",
        "error: Include cycle: self.txt at self.txt:2"}},
      {{"inc a.txt"},
       {"help.txt:1 inc a.txt", "a.txt:1 inc b.txt", "b.txt:1 b1", "b.txt:2 inc a.txt",
        "error: Include cycle: a.txt at b.txt:2"}},
      // The source itself counts, under the path it was opened with.
      {{"inc root.txt"},
       {"help.txt:1 inc root.txt", "root.txt:1 inc help.txt",
        "error: Include cycle: help.txt at root.txt:1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.root[0]);
    EXPECT_EQ(Walk(row.root), row.expected);
  }
}

TEST_F(SourceReaderTest, AMissingFileIsReportedAtTheIncludingLine) {
  Write("a.txt", Crlf({"a1", "inc gone.txt", "a3"}));
  const std::vector<std::string> expected = {"help.txt:1 inc a.txt", "a.txt:1 a1",
                                             "a.txt:2 inc gone.txt",
                                             "error: Cannot open file gone.txt at a.txt:2"};
  EXPECT_EQ(Walk({"inc a.txt", "r2"}), expected);
}

// Counts the reads, to show that an included file is read once however often it is included.
class CountingFiles : public platform::MemoryFileInterface {
 public:
  platform::FileContent ReadFile(const std::string& path) override {
    ++reads[path];
    return MemoryFileInterface::ReadFile(path);
  }
  std::map<std::string, int> reads;
};

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line + "\n";
  return text;
}

// Walks "help.txt" of the files, each line "inc NAME" including NAME, without keeping the lines;
// gives "location message" of the error that ends the walk.
std::string WalkToError(platform::FileInterface& files, const std::string& root,
                        ExpansionLimit limit) {
  SourceReader reader(files, root, "help.txt", limit);
  while (const std::optional<std::string_view> line = reader.Next()) {
    if (!line->starts_with("inc ")) continue;
    try {
      reader.Include(std::string(line->substr(4)));
    } catch (const LeafwrightError& error) {
      return LocationText(reader.Place()) + " " + error.what();
    }
  }
  return "no error";
}

TEST(SourceReader, ReadsAnIncludedFileOnceAndBoundsTheExpansion) {
  // Each file includes the next ten times, the last holds ten lines "abc": 10 + 10 * (10 + 10 *
  // 10) = 1110 lines and 100 + 10 * (100 + 10 * 40) = 5100 bytes, the last inclusion reaching both.
  struct Row {
    const char* name;
    ExpansionLimit limit;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"at the limits", {1110, 5100}, "no error"},
      {"one line too many", {1109, 5100}, "b.txt:10 Source too large after includes: c.txt"},
      {"one byte too many", {1110, 5099}, "b.txt:10 Source too large after includes: c.txt"},
      {"an early inclusion", {100, 5100}, "b.txt:9 Source too large after includes: c.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingFiles files;
    files.Put("b.txt", Repeated("inc c.txt", 10));
    files.Put("c.txt", Repeated("abc", 10));
    EXPECT_EQ(WalkToError(files, Repeated("inc b.txt", 10), row.limit), row.error);
    EXPECT_EQ(files.reads, (std::map<std::string, int>{{"b.txt", 1}, {"c.txt", 1}}));
  }
}

// The reader splits the bytes itself; its lines must be those that a list reads from them, in a
// source and in an included file alike.
TEST(SourceReader, HandsOutTheLinesThatAListReads) {
  const std::vector<std::string> texts = {"x\r\ny\n",
                                          "x\ry\rz",
                                          "x\n\r\ny",
                                          "x\r\r\n",
                                          "no final break",
                                          "",
                                          "\r\n\r\n",
                                          std::string("ab\0cd\r\nef", 9),
                                          std::string("\0x", 2),
                                          "\x83\r\x83\n\n"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    TStringList expected;
    expected.SetText(text);
    platform::MemoryFileInterface files;
    files.Put("inc.txt", text);
    for (const bool included : {false, true}) {
      const std::string source = included ? "first\n" : text;
      SourceReader reader(files, source, "help.txt");
      if (included) {
        ASSERT_EQ(reader.Next(), "first");
        reader.Include("inc.txt");
      }
      std::vector<std::string> lines;
      while (const std::optional<std::string_view> line = reader.Next()) {
        lines.emplace_back(*line);
        EXPECT_EQ(reader.CurrentLine(), static_cast<int>(lines.size()));
      }
      EXPECT_EQ(lines, expected.Lines());
    }
  }
}

TEST_F(SourceReaderTest, LocationIsEmptyOutsideTheWalk) {
  SourceReader reader(files_, "only", "help.txt");
  EXPECT_EQ(LocationText(reader.Place()), "");
  ASSERT_EQ(reader.Next(), "only");
  EXPECT_EQ(LocationText(reader.Place()), "help.txt:1");
  EXPECT_EQ(reader.Next(), std::nullopt);
  EXPECT_EQ(LocationText(reader.Place()), "");
}

}  // namespace
