/*
 * Runs ServedFolders against real files, because links, a device and a pipe are among what it must
 * refuse. SetUp lays out a help and its images beside files that must stay out of reach. The tests
 * then go both ways: FileOf leads from a request target to a canonical path, UrlPathOf from a path
 * to its address. The code page given to the constructor ties the bytes of file names to the UTF-8
 * of the addresses.
 */
#include "preview/served_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/output_record.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kRecord(platform::kOutputRecordName);

// A program folder with a help, its image folder and files that must stay out of reach.
class ServedFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    temp_.Write("help/Help.html", "<HTML>");
    temp_.Write("help/sub/page.html", "<HTML>");
    temp_.Write("HelpImg/logo.png", "PNG");
    temp_.Write("secret.txt", "secret");
    temp_.Write("host/Quoravel.ini", "[x]");
    temp_.Write("help/.git/config", "[core]");
    temp_.Write("help/.env", "KEY=x");
    temp_.Write("help/Navi.html.~0.tmp", "<HTML>");
    temp_.Write("help/" + kRecord, "leafwright output record 1\n");
    // The record must be refused by where the link leads, as the name asked for gives no hint of
    // it.
    fs::create_symlink(kRecord, temp_.PathOf("help/record.html"));
    fs::create_symlink(temp_.PathOf("secret.txt"), temp_.PathOf("help/out.html"));
    // Links a whole folder, so that "help/hostlink/Quoravel.ini" looks like a path below the help
    // while its file lies outside.
    fs::create_symlink("../host", temp_.PathOf("help/hostlink"));
    // This link stays inside the help, so it is followed: the answer is the path of Help.html
    // itself.
    fs::create_symlink("Help.html", temp_.PathOf("help/in.html"));
    fs::create_symlink("/dev/null", temp_.PathOf("help/null.html"));
    // Opening a pipe that nobody writes to would block the reader, so it has to be refused by its
    // file type before it is opened.
    ASSERT_EQ(mkfifo(temp_.PathOf("help/pipe.html").c_str(), 0600), 0);
  }

  testing_support::TempFolder temp_;
};

TEST_F(ServedFoldersTest, ServesRegularFilesBelowTheHelpAndItsImages) {
  // Only the help folder is passed, yet the HelpImg folder beside it is served too, under its own
  // name as the first segment.
  const ServedFolders served({temp_.Folder() + "help/"}, 1252);
  const struct {
    std::string target;
    std::string file;  // empty: refused
  } rows[] = {
      {"/help/Help.html", "help/Help.html"},
      {"/help/sub/page.html?x#1", "help/sub/page.html"},
      {"/help/in.html", "help/Help.html"},
      {"/HelpImg/logo.png", "HelpImg/logo.png"},
      {"/help/out.html", ""},
      {"/help/hostlink/Quoravel.ini", ""},
      {"/help/null.html", ""},
      {"/help/pipe.html", ""},
      {"/help/sub", ""},
      {"/help/missing.html", ""},
      {"/help/../secret.txt", ""},
      {"/help/%2e%2e/secret.txt", ""},
      {"/HelpImg/..%2fsecret.txt", ""},
      {"/host/Quoravel.ini", ""},
      {"/secret.txt", ""},
      {"/help/.git/config", ""},
      {"/help/.env", ""},
      {"/help/Navi.html.~0.tmp", ""},
      {"/help/" + kRecord, ""},
      {"/help/record.html", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.target);
    const std::optional<fs::path> file = served.FileOf(row.target);
    if (row.file.empty()) {
      EXPECT_EQ(file, std::nullopt);
    } else {
      // The temporary folder may itself lie behind a link, so the expected path is made canonical
      // like the answer.
      EXPECT_EQ(file, std::optional(fs::canonical(temp_.PathOf(row.file))));
    }
  }
}

TEST_F(ServedFoldersTest, GivesTheAddressOfAServedFile) {
  const ServedFolders served({temp_.Folder() + "help/"}, 1252);
  EXPECT_EQ(served.UrlPathOf(temp_.PathOf("help/sub/page.html")), "/help/sub/page.html");
  // SetUp makes no such file: the address follows from the path alone, with the space escaped.
  EXPECT_EQ(served.UrlPathOf(temp_.PathOf("help/new page.html")), "/help/new%20page.html");
  EXPECT_EQ(served.UrlPathOf(temp_.PathOf("HelpImg/logo.png")), "/HelpImg/logo.png");
  // A path outside the served folders has no address, which shows as an empty string.
  EXPECT_EQ(served.UrlPathOf(temp_.PathOf("secret.txt")), "");
}

// A Japanese help names its pages in Shift_JIS; the browser asks for them in UTF-8, "表示.html"
// (0x95 0x5C 0x8E 0xA6) as "%E8%A1%A8%E7%A4%BA.html", and hears of them the same way.
TEST_F(ServedFoldersTest, FindsPagesNamedInTheCodePage) {
  const std::string page = "help/\x95\x5C\x8E\xA6.html";
  temp_.Write(page, "<HTML>");
  const ServedFolders served({temp_.Folder() + "help/"}, 932);
  EXPECT_EQ(served.FileOf("/help/%E8%A1%A8%E7%A4%BA.html"),
            std::optional(fs::canonical(temp_.PathOf(page))));
  // These escapes are the first character alone, and no page has that name.
  EXPECT_EQ(served.FileOf("/help/%E8%A1%A8.html"), std::nullopt);
  // Asked for by its bytes in the code page, whose second byte of "表" is that of a backslash.
  EXPECT_EQ(served.FileOf("/help/%95%5C%8E%A6.html"),
            std::optional(fs::canonical(temp_.PathOf(page))));
  // After the pair 0x95 0x5C come two dots and a 0x5C of its own, which is a real backslash.
  EXPECT_EQ(served.FileOf("/help/%95%5C..%5C%8E%A6.html"), std::nullopt);
  EXPECT_EQ(served.UrlPathOf(temp_.PathOf(page)), "/help/%E8%A1%A8%E7%A4%BA.html");
}

}  // namespace
