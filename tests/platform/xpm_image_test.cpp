#include "platform/xpm_image.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/program_icon.h"

namespace {

using platform::ReadXpmImage;
using Lines = std::vector<std::string_view>;

TEST(XpmImage, ReadsPaletteAndPixels) {
  const auto image = ReadXpmImage(
      {"3 2 3 2", "   c None", "a. c #1B5E20", "b. s x c #FFFFFF", "a.b.  ", "  a.b."});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 3);
  EXPECT_EQ(image->Height, 2);
  ASSERT_EQ(image->Palette.size(), 3u);
  EXPECT_FALSE(image->Palette[0]);
  EXPECT_EQ(image->Palette[1], 0x1B5E20u);
  EXPECT_EQ(image->Palette[2], 0xFFFFFFu);
  EXPECT_EQ(image->Pixels, (std::vector<std::size_t>{1, 2, 0, 0, 1, 2}));
}

TEST(XpmImage, RejectsWhatItCannotDraw) {
  const std::vector<Lines> cases = {
      {},
      {"2 1 1"},
      {"2 1 1 1", "a c #000000"},              // a row missing
      {"2 1 1 1", "a c #000000", "aa", "aa"},  // a row too many
      {"2 1 1 1", "a c red", "aa"},            // colour names are not read
      {"2 1 1 1", "a c #00000", "aa"},         // short hex colour
      {"2 1 1 1", "a c #00000g", "aa"},
      {"2 1 1 1", "a m #000000", "aa"},                 // no colour for the "c" key
      {"2 1 1 1", "a c #000000", "a"},                  // row shorter than the width
      {"2 1 1 1", "a c #000000", "ab"},                 // undefined pixel
      {"2 1 2 1", "a c #000000", "a c #FFFFFF", "aa"},  // a key defined twice
      {"0 1 1 1", "a c #000000", ""},
  };
  for (const Lines& lines : cases) {
    SCOPED_TRACE(lines.empty() ? "no lines" : std::string(lines.back()));
    EXPECT_FALSE(ReadXpmImage(lines));
  }
}

// The Windows build turns the same picture into a 256-colour icon.
TEST(XpmImage, ProgramIconIs32By32WithAtMost256Colours) {
  const auto icon = ReadXpmImage(platform::ProgramIconXpm());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Width, 32);
  EXPECT_EQ(icon->Height, 32);
  EXPECT_LE(icon->Palette.size(), 256u);
}

}  // namespace
