#include <gtest/gtest.h>

#include "convert/host_files.h"
#include "scan_test_support.h"

namespace {

class LoadCaptionsTest : public ScanFolderTest {
 protected:
  // The captions read from a caption file with these bytes.
  static std::vector<std::string> CaptionsOf(const std::string& bytes) {
    return ReadCaptions(bytes, CodePage()).Lines();
  }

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
  const std::string caption(200000, 'c');
  const std::vector<std::string> expected = {"long=" + caption};
  EXPECT_EQ(CaptionsOf("form {\r\ni long " + caption + "\r\n}\r\n"), expected);
}

TEST_F(LoadCaptionsTest, CaptionsAppendAcrossFiles) {
  Write("one.dfm", "form {\r\ni a one\r\n}\r\n");
  Write("two.dfm", "form {\r\ni a two\r\n}\r\n");
  const TLeafwright& converter = Scan({"!actionstring one.dfm", "!actionstring two.dfm"});
  EXPECT_EQ(converter.Tables().Captions.Lines(), (std::vector<std::string>{"a=one", "a=two"}));
  EXPECT_EQ(converter.Tables().Captions.Values("A"), "one");
}

TEST_F(LoadCaptionsTest, FilesThatCannotBeReadRaiseInputOutputErrors) {
  files_.AddFolder(PathOf("forms"));
  EXPECT_EQ(ErrorOf(PathOf("gone.dfm")), "File not found");
  EXPECT_EQ(ErrorOf(PathOf("forms")), "File access denied");
}

}  // namespace
