#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "convert/inline_test_support.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;  // path relative to the folder -> content

// The renames work relative to the current directory, so each test runs inside its own folder.
class ImageNamesTest : public ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(folder_.Path());
  }
  void TearDown() override {
    fs::current_path(previous_);
    ConverterTest::TearDown();
  }

  TLeafwright& Fixing(bool on) {
    ConvertSettings settings;
    settings.FixImageNames = on;
    converter_ = std::make_unique<TLeafwright>(folder_.PathOf("help.txt"), settings);
    converter_->IndexEntries.Add("save=edit.html#3;Save;;Save.BMP");
    return *converter_;
  }

  void Place(const Files& files) const {
    fs::create_directories(folder_.PathOf("HelpImg"));
    for (const auto& [path, content] : files) folder_.Write(path, content);
  }

  // Every file under the folder but the source's own.
  Files Listing() const {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
      if (!entry.is_regular_file()) continue;
      const std::string path = fs::relative(entry.path(), folder_.Path()).generic_string();
      if (path == "help.txt") continue;
      files[path] = testing_support::ReadFile(entry.path());
    }
    return files;
  }

  fs::path previous_;
};

TEST_F(ImageNamesTest, RenamesToTheLowerCaseNameWithoutReplacingAnything) {
  struct Row {
    std::string title;
    Files before;
    std::string line;
    Files after;
  };
  const Files logo = {{"HelpImg/Logo.GIF", "L"}};
  const std::vector<Row> rows = {
      {"image mark", logo, "@#Logo.GIF@ x", {{"HelpImg/logo.gif", "L"}}},
      {"image mark at the end", logo, "see @#Logo.GIF@", {{"HelpImg/logo.gif", "L"}}},
      {"icon of a reference", {{"HelpImg/Save.BMP", "S"}}, "%save%", {{"HelpImg/save.bmp", "S"}}},
      {"no icon without title",
       {{"HelpImg/Save.BMP", "S"}},
       "%#save%",
       {{"HelpImg/Save.BMP", "S"}}},
      {"already lower case",
       {{"HelpImg/logo.gif", "l"}},
       "@#logo.gif@",
       {{"HelpImg/logo.gif", "l"}}},
      {"named like the temporary", {{"HelpImg/Temp", "T"}}, "@#Temp@", {{"HelpImg/temp", "T"}}},
      {"missing image", {}, "@#Missing.GIF@", {}},
      // The first rename goes through and is undone when the second finds its target taken.
      {"lower-case name taken",
       {{"HelpImg/Logo.GIF", "L"}, {"HelpImg/logo.gif", "l"}},
       "@#Logo.GIF@",
       {{"HelpImg/Logo.GIF", "L"}, {"HelpImg/logo.gif", "l"}}},
      {"temporary name taken",
       {{"HelpImg/Logo.GIF", "L"}, {"HelpImg/temp", "T"}},
       "@#Logo.GIF@",
       {{"HelpImg/Logo.GIF", "L"}, {"HelpImg/temp", "T"}}},
      {"slash", {{"HelpImg/sub/X.GIF", "X"}}, "@#sub/X.GIF@", {{"HelpImg/sub/X.GIF", "X"}}},
      {"backslash", {{"HelpImg/A\\B.GIF", "B"}}, "@#A\\B.GIF@", {{"HelpImg/A\\B.GIF", "B"}}},
      {"outside the folder", {{"Out.GIF", "O"}}, "@#../Out.GIF@", {{"Out.GIF", "O"}}},
      {"dot names", logo, "@#.@ @#..@ @#@", logo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    fs::remove_all(folder_.PathOf("HelpImg"));
    fs::remove(folder_.PathOf("Out.GIF"));
    Place(row.before);
    Fixing(true).ConvertLine(row.line, "", "", 0);
    EXPECT_EQ(Listing(), row.after);
  }
}

TEST_F(ImageNamesTest, SwitchedOffTouchesNothingAndWritesTheImageAlike) {
  Place({{"HelpImg/Logo.GIF", "L"}});
  EXPECT_EQ(Fixing(false).ConvertLine("@#Logo.GIF@", "", "", 0),
            "<IMG SRC=\"../HelpImg/logo.gif\">");
  EXPECT_EQ(Listing(), (Files{{"HelpImg/Logo.GIF", "L"}}));

  // A rename that fails still writes the image element.
  EXPECT_EQ(Fixing(true).ConvertLine("@#../Out.GIF@", "", "", 0),
            "<IMG SRC=\"../HelpImg/../out.gif\">");
}

TEST_F(ImageNamesTest, TrailByteBackslashIsNoDelimiter) {
  CodePage932 codePage;
  // 表 ends in 0x5C, the byte of the backslash.
  Place({{"HelpImg/\x95\x5C.GIF", "J"}});
  Fixing(true).ConvertLine("@#\x95\x5C.GIF@", "", "", 0);
  EXPECT_EQ(Listing(), (Files{{"HelpImg/\x95\x5C.gif", "J"}}));
}

}  // namespace
