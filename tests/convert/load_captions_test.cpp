/*
 * Checks how captions are read from the form blocks of a caption file, from the bare bytes up to a
 * whole conversion. The format cases call ReadCaptions directly, the error cases go through
 * LoadCaptions, and the rest run a source whose !actionstring lines name the files. The last test
 * puts a counting layer between the conversion and the in-memory files to see how often a host
 * file is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "convert/convert_source.h"
#include "convert/host_files.h"
#include "scan_test_support.h"

namespace {

class LoadCaptionsTest : public ScanFolderTest {
 protected:
  // The captions read from a caption file with these bytes.
  static std::vector<std::string> CaptionsOf(const std::string& bytes) {
    return ReadCaptions(bytes, CodePage()).Lines();
  }

  // Turns the outcome into text, so that a load that succeeds fails the comparison with "no
  // error". An exception of another type is not caught and fails the test by itself.
  std::string ErrorOf(const std::string& path) {
    try {
      LoadCaptions(files_, path, codePage_);
    } catch (const LeafwrightError& error) {
      return error.what();
    }
    return "no error";
  }
};

TEST_F(LoadCaptionsTest, EntriesOfFormBlocks) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<std::string> captions;
  };
  // An entry needs three fields, and the second and third become name=caption: the name in lower
  // case, ampersands removed, blanks inside quotes turned into underscores. So "a & b" gives a__b,
  // while Save As without quotes stops at Save. In the nested block, the closing line of "deeper"
  // already ends the skip, so "i c d" counts; the next one closes the form, and "i e f" is
  // outside. The escape \x1a ends before the "i" only because "i" is no hexadecimal digit.
  const std::vector<Row> rows = {
      {"entries inside a form block only",
       "x out side\r\nFORM {\r\n i Open \"&Open file\"\r\n i Save Save As extra\r\n short x\r\n "
       "}\r\ni after block\r\n",
       {"open=Open_file", "save=Save"}},
      {"quotes and ampersands of captions",
       "form {\r\n"
       "i a \"&&x\"\r\n"
       "i b \"only-open\r\n"
       "i c only-close\"\r\n"
       "i d in\"side\r\n"
       "i e \"a & b\"\r\n"
       "}\r\n",
       {"a=x", "b=only-open", "c=only-close", "d=in\"side", "e=a__b"}},
      {"a nested block is skipped, and its first closing line ends the skip",
       "form {\r\n sub {\r\n i a b\r\n deeper {\r\n }\r\n i c d\r\n }\r\n i e f\r\n}\r\ni g h\r\n",
       {"c=d"}},
      {"skipping outside a form block", "menu {\r\n form {\r\n i a b\r\n }\r\n i c d\r\n}\r\n", {}},
      {"a form block inside a form block ends with the inner closing line",
       "form {\r\n form {\r\n i a b\r\n }\r\n i c d\r\n}\r\n",
       {"a=b"}},
      {"a line without fields does not close the form block",
       "form {\r\n sub {\r\n }\r\n\r\n   \r\n i a b\r\n}\r\n",
       {"a=b"}},
      {"CR alone ends a line, a lone LF does not",
       "form {\ri a b\r\ni x\ny z\r}\ri c d\n",
       {"a=b", "x\ny=z"}},
      {"the last line needs no line end", "form {\r\ni a b", {"a=b"}},
      {"byte 26 ends the file", "form {\r\ni a b\r\n\x1a\r\ni c d\r\n", {"a=b"}},
      {"byte 26 inside a line", "form {\r\ni a b\x1ai c d\r\n", {"a=b"}},
      {"an empty file", "", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CaptionsOf(row.bytes), row.captions);
  }
}

TEST_F(LoadCaptionsTest, LinesHaveNoLengthLimit) {
  // A caption cut or split at any smaller size would fail the comparison.
  const std::string caption(200000, 'c');
  const std::vector<std::string> expected = {"long=" + caption};
  EXPECT_EQ(CaptionsOf("form {\r\ni long " + caption + "\r\n}\r\n"), expected);
}

TEST_F(LoadCaptionsTest, CaptionsAppendAcrossFiles) {
  Write("one.dfm", "form {\r\ni a one\r\n}\r\n");
  Write("two.dfm", "form {\r\ni a two\r\n}\r\n");
  const TLeafwright& converter = Scan({"!actionstring one.dfm", "!actionstring two.dfm"});
  EXPECT_EQ(converter.Tables().Captions.Lines(), (std::vector<std::string>{"a=one", "a=two"}));
  // Both entries stay in the table, but a lookup ignores case and returns the first, so the file
  // named earlier wins.
  EXPECT_EQ(converter.Tables().Captions.Values("A"), "one");
}

TEST_F(LoadCaptionsTest, FilesThatCannotBeReadRaiseInputOutputErrors) {
  // The path exists but is a folder, which must be told apart from a path that does not exist.
  files_.AddFolder(PathOf("forms"));
  EXPECT_EQ(ErrorOf(PathOf("gone.dfm")), "File not found");
  EXPECT_EQ(ErrorOf(PathOf("forms")), "File access denied");
}

// Passes every access on and counts the reads of each file.
class CountingReads : public platform::FileInterface {
 public:
  // Keeps only a reference, so the wrapped files must outlive this object.
  explicit CountingReads(platform::FileInterface& files) : files_(files) {}

  platform::FileContent ReadFile(const std::string& path) override {
    // A path seen for the first time starts at zero. Only reads count, not FileExists, and the key
    // is the path as passed, so two spellings of one file would be counted apart.
    ++reads[path];
    return files_.ReadFile(path);
  }
  bool FileExists(const std::string& path) override { return files_.FileExists(path); }
  platform::WriteResult WriteFile(const std::string& path, std::string_view bytes) override {
    return files_.WriteFile(path, bytes);
  }
  bool RenameNoReplace(const std::string& from, const std::string& to) override {
    return files_.RenameNoReplace(from, to);
  }
  std::vector<std::string> FileNames(const std::string& folder) override {
    return files_.FileNames(folder);
  }
  std::vector<std::string> CaseVariants(const std::string& path,
                                        const CodePage& codePage) override {
    return files_.CaseVariants(path, codePage);
  }

  std::map<std::string, int> reads;

 private:
  platform::FileInterface& files_;
};

// The checks of warnings look at the host's files that the conversion reads: each is read once,
// and what the check says and what the table holds come from that one read.
TEST_F(LoadCaptionsTest, EachHostFileIsReadOnceWithWarningsOn) {
  Write("host.ini", "[Keys]\r\nCount=1\r\nAct1.Name=EditCut\r\nAct1.Shortcut=C__088\r\n");
  Write("host.def", "form {\ni EditCut \"Cu&t\"\n}\n");  // LF alone: one line, no caption
  Write("help.txt", Crlf({"!shortcut host.ini Keys", "!actionstring host.def", "[p.html",
                          ":top Top EditCut", "See %top%."}));
  // The files are written to files_ directly; only what the conversion asks for passes through the
  // counter.
  CountingReads counting(files_);
  Diagnostics report(true);
  ConvertSource(counting, PathOf("help.txt"), "", Folder(),
                ConvertSettings{.ProgramFolder = Folder()}, report);
  // Looking up a path that was never read gives 0, so this fails for a file that was skipped as
  // well as for one read twice.
  EXPECT_EQ(counting.reads[PathOf("host.ini")], 1);
  EXPECT_EQ(counting.reads[PathOf("host.def")], 1);
  std::vector<std::string> messages;
  for (const Diagnostic& warning : report.TakeNew()) messages.push_back(warning.Message);
  // Searches for this one message, since the run may report others too; the full list is printed
  // on failure.
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "caption file 'host.def' ends its lines with LF alone: it is read as one "
                      "line, so no caption is found"),
            messages.end())
      << testing::PrintToString(messages);
}

}  // namespace
