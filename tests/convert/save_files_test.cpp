#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/leafwright.h"
#include "support/expect_error.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A converter on an empty source in a fresh folder, which is removed at the end.
class SaveFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    temp_.Write("help.txt", "");
    converter_ = std::make_unique<TLeafwright>(folder_ + "help.txt", ConvertSettings{folder_});
  }
  void TearDown() override { converter_.reset(); }

  static void Fill(TStringList& list, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) list.Add(line);
  }

  testing_support::TempFolder temp_;
  const std::string folder_ = temp_.Folder();
  std::unique_ptr<TLeafwright> converter_;
};

TEST_F(SaveFilesTest, NavigationPagesStandInPlaceOfTheirClosedEntry) {
  struct Row {
    std::vector<std::string> naviLines;
    std::vector<std::string> ownLines;
    int insertAt;
    std::string file;
  };
  const std::vector<Row> rows = {
      {{"a", "b", "c", "d"}, {"X", "Y"}, 2, "a\r\nb\r\nX\r\nY\r\nd\r\n"},
      // Never set: the page's own lines come first and line 0 of the pane is left out.
      {{"a", "b", "c"}, {"X"}, 0, "X\r\nb\r\nc\r\n"},
      {{"a", "b"}, {"X"}, 1, "a\r\nX\r\n"},
      {{}, {"X", "Y"}, 0, "X\r\nY\r\n"},
      {{"a", "b"}, {}, 0, "b\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.naviLines) + " at " + std::to_string(row.insertAt));
    TLeafwright converter(folder_ + "help.txt", ConvertSettings{folder_});
    Fill(converter.NaviLines, row.naviLines);
    converter.AddNaviPage("navi0.html");
    Fill(converter.CurrentNaviPage()->Lines, row.ownLines);
    converter.CurrentNaviPage()->NaviInsertAt = row.insertAt;
    converter.SaveFiles(folder_);
    EXPECT_EQ(temp_.Read("navi0.html"), row.file);
    EXPECT_EQ(converter.NaviLines.Lines(), row.naviLines);
  }
}

TEST_F(SaveFilesTest, EveryNavigationPageGetsTheWholePane) {
  Fill(converter_->NaviLines, {"<UL>", "closed 0", "closed 1", "</UL>"});
  converter_->AddNaviPage("navi0.html");
  Fill(converter_->CurrentNaviPage()->Lines, {"open 0", "sub"});
  converter_->CurrentNaviPage()->NaviInsertAt = 1;
  converter_->AddNaviPage("navi1.html");
  Fill(converter_->CurrentNaviPage()->Lines, {"open 1"});
  converter_->CurrentNaviPage()->NaviInsertAt = 2;
  converter_->SaveFiles(folder_);
  EXPECT_EQ(temp_.Read("navi0.html"), "<UL>\r\nopen 0\r\nsub\r\nclosed 1\r\n</UL>\r\n");
  EXPECT_EQ(temp_.Read("navi1.html"), "<UL>\r\nclosed 0\r\nopen 1\r\n</UL>\r\n");
}

TEST_F(SaveFilesTest, PagesAreWrittenInOrderAndTheLastOfOneNameRemains) {
  converter_->AddPage("empty.html");
  converter_->AddPage("twice.html");
  Fill(converter_->CurrentPage()->Lines, {"first"});
  converter_->AddPage("twice.html");
  Fill(converter_->CurrentPage()->Lines, {"second", ""});
  converter_->AddPage("navi0.html");
  Fill(converter_->CurrentPage()->Lines, {"page"});
  converter_->AddNaviPage("navi0.html");
  Fill(converter_->CurrentNaviPage()->Lines, {"navigation"});
  converter_->SaveFiles(folder_);
  EXPECT_EQ(temp_.Read("empty.html"), "");
  EXPECT_EQ(temp_.Read("twice.html"), "second\r\n\r\n");
  EXPECT_EQ(temp_.Read("navi0.html"), "navigation\r\n");
}

TEST_F(SaveFilesTest, FileNameIsGluedToTheFolderAsGiven) {
  fs::create_directory(folder_ + "sub");
  converter_->AddPage("sub/page.html");
  converter_->SaveFiles(folder_);
  EXPECT_TRUE(fs::exists(folder_ + "sub/page.html"));

  TLeafwright glued(folder_ + "help.txt", ConvertSettings{folder_});
  glued.AddPage("x.html");
  glued.SaveFiles(folder_ + "glued-");
  EXPECT_TRUE(fs::exists(folder_ + "glued-x.html"));
}

TEST_F(SaveFilesTest, AFileThatCannotBeCreatedStopsTheWritingThere) {
  fs::create_directory(folder_ + "b.html");
  for (const char* name : {"a.html", "b.html", "c.html"}) {
    converter_->AddPage(name);
    Fill(converter_->CurrentPage()->Lines, {name});
  }
  converter_->AddNaviPage("navi0.html");
  testing_support::ExpectError([&] { converter_->SaveFiles(folder_); },
                               "Cannot create file " + folder_ + "b.html");
  EXPECT_EQ(temp_.Read("a.html"), "a.html\r\n");
  EXPECT_TRUE(fs::is_directory(folder_ + "b.html"));
  EXPECT_FALSE(fs::exists(folder_ + "c.html"));
  EXPECT_FALSE(fs::exists(folder_ + "navi0.html"));
}

}  // namespace
