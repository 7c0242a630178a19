/*
 * Checks that the first conversion of a line renames the image files it names to lower case, and
 * that a rename which cannot go through leaves the files as they were. A case fills the in-memory
 * files, builds a converter with renaming on or off, converts a line and compares the whole file
 * list. The converter takes its code page when it is built, so a test that needs another one sets
 * it first.
 */
#include <map>
#include <string>
#include <vector>

#include "convert/inline_test_support.h"

namespace {

using Files = std::map<std::string, std::string>;  // path relative to the current folder -> content

// The renames work relative to the current folder, where the images are.
class ImageNamesTest : public ConverterTest {
 protected:
  InlineConverter& Fixing(bool on) {
    InlineConverter& converter = Restart(on);
    // Added after Restart, which replaces the tables. Through this entry %save% shows the icon
    // Save.BMP, so a reference can cause a rename just as an image mark does.
    tables_->IndexEntries.Add("save=edit.html#3;Save;;Save.BMP");
    return converter;
  }

  void Place(const Files& files) {
    // Starts from no files, so nothing of the previous row is left in the listing.
    files_ = platform::MemoryFileInterface();
    for (const auto& [path, content] : files) files_.Put(path, content);
  }

  Files Listing() const { return Files(files_.Files().begin(), files_.Files().end()); }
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
    Place(row.before);
    Fixing(true).FirstConversion(row.line);
    // Comparing paths and contents together also catches a leftover temporary file or an image
    // overwritten by another.
    EXPECT_EQ(Listing(), row.after);
  }
}

TEST_F(ImageNamesTest, SwitchedOffTouchesNothingAndWritesTheImageAlike) {
  Place({{"HelpImg/Logo.GIF", "L"}});
  // The element names logo.gif although the file stays Logo.GIF: the written name does not depend
  // on the switch.
  EXPECT_EQ(Fixing(false).FirstConversion("@#Logo.GIF@"), "<IMG SRC=\"../HelpImg/logo.gif\">");
  EXPECT_EQ(Listing(), (Files{{"HelpImg/Logo.GIF", "L"}}));

  // A rename that fails still writes the image element.
  EXPECT_EQ(Fixing(true).FirstConversion("@#../Out.GIF@"), "<IMG SRC=\"../HelpImg/../out.gif\">");
}

TEST_F(ImageNamesTest, TrailByteBackslashIsNoDelimiter) {
  codePage_ = kShiftJis;
  // 表 ends in 0x5C, the byte of the backslash.
  Place({{"HelpImg/\x95\x5C.GIF", "J"}});
  Fixing(true).FirstConversion("@#\x95\x5C.GIF@");
  // 0x95 is a lead byte of kShiftJis, so 0x5C belongs to the character and only the extension
  // changes. The "backslash" row above, in the default code page, leaves its file alone.
  EXPECT_EQ(Listing(), (Files{{"HelpImg/\x95\x5C.gif", "J"}}));
}

}  // namespace
