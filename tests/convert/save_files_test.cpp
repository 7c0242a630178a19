/*
 * Checks which files a conversion writes, in what order and with what content. The pane tests feed
 * a NavigationPane by hand and compare the saved files line by line. Two tests run whole
 * conversions over RecordingFiles, whose list of successful writes shows the order. The last one
 * goes through Scan and LinkPages, to see how an output path is formed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/convert_source.h"
#include "convert/navigation_pane.h"
#include "scan_test_support.h"
#include "support/expect_error.h"

namespace {

// Memory files that keep the order of the writes.
class RecordingFiles : public platform::MemoryFileInterface {
 public:
  // The base class writes first and the path is noted on success alone, so a refused write leaves
  // no entry and a path written twice has two.
  platform::WriteResult WriteFile(const std::string& path, std::string_view bytes) override {
    const platform::WriteResult result = MemoryFileInterface::WriteFile(path, bytes);
    if (result == platform::WriteResult::Written) Written.push_back(path);
    return result;
  }

  std::vector<std::string> Written;
};

std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(NavigationPaneTest, EveryPageShowsThePaneWithItsSectionOpened) {
  TStringList definitions;
  NavigationPane pane(definitions);
  const std::string a = "a.html", b = "b.html", c = "c.html", title = "T", sub = "S";
  pane.AddLine("top");
  pane.OpenSection({a, 0, title});
  pane.AddSubItem({a, 1, sub});
  pane.OpenSection({b, 2, title});
  pane.OpenSection({c, 3, title});
  pane.AddLine("bottom");

  platform::MemoryFileInterface files;
  pane.SavePane(files, "/out/");
  pane.SavePages(files, "/out/");
  const std::string closed0 = ClosedSectionEntry(0, "navi0.html", "", {a, 0, title});
  const std::string plain1 = PlainSectionEntry(1, "", {b, 2, title});
  // Each section's entry enters the pane when the next section starts (the first one closes a
  // section that is not there); the last one never does.
  EXPECT_EQ(files.Get("/out/Navi.html"), Crlf({"top", "", closed0, plain1, "bottom"}));
  // The page of section 0 is the pane with the section's closed entry exchanged for the open one,
  // followed by its sub-item between two line breaks.
  EXPECT_EQ(files.Get("/out/navi0.html"),
            Crlf({"top", "", OpenSectionEntry(0, "", {a, 0, title}), "<BR>",
                  SubItemEntry("", {a, 1, sub}), "<BR>", plain1, "bottom"}));
  // A section without sub-items never learns its place: its own lines stand in for the first.
  EXPECT_EQ(files.Get("/out/navi1.html"),
            Crlf({OpenSectionEntry(1, "", {b, 2, title}), "", closed0, plain1, "bottom"}));
  EXPECT_EQ(files.Get("/out/navi2.html"),
            Crlf({OpenSectionEntry(2, "", {c, 3, title}), "", closed0, plain1, "bottom"}));
  // The pane and a page for each of the three sections, the last one too, though its entry is
  // missing from the pane.
  EXPECT_EQ(files.Files().size(), 4u);
}

TEST(NavigationPaneTest, SubItemsBeforeTheFirstSectionGoNowhere) {
  TStringList definitions;
  NavigationPane pane(definitions);
  const std::string a = "a.html", title = "T";
  pane.AddSubItem({a, 0, title});
  EXPECT_EQ(pane.PageCount(), 0);
  EXPECT_EQ(pane.Lines().Count(), 0);
}

class SaveFilesTest : public ScanFolderTest {};

TEST_F(SaveFilesTest, OneSourceWritesIndexPaneAndPagesInOrder) {
  RecordingFiles files;
  files.Put("/help/help.txt", Crlf({"[empty.html", "[twice.html", "first", ":s", "[twice.html",
                                    "second", "[navi0.html", "page", "|t"}));
  const ConversionResult result =
      ConvertSource(files, "/help/help.txt", "", "/help/",
                    ConvertSettings{.ProgramFolder = "/help/"}, diagnostics_);
  EXPECT_EQ(result.Pages, 4);
  EXPECT_EQ(result.Headings, 2);
  // The index ends the scan; then come the pane, the four pages in source order and the page of
  // section 0. That one shares its name with the source's own navi0.html, so the path is written
  // twice and the section page stays.
  const std::vector<std::string> order = {
      "/help/Index.lst",  "/help/Navi.html",  "/help/empty.html", "/help/twice.html",
      "/help/twice.html", "/help/navi0.html", "/help/navi0.html"};
  EXPECT_EQ(files.Written, order);
  EXPECT_EQ(files.Get("/help/empty.html"), "");
  EXPECT_EQ(files.Get("/help/twice.html"), "second\r\n");
  EXPECT_NE(files.Get("/help/navi0.html").find("<FONT SIZE=\"-1\">t</FONT>"), std::string::npos);
}

TEST_F(SaveFilesTest, AFileThatCannotBeCreatedStopsTheWritingThere) {
  RecordingFiles files;
  files.Put("/help/help.txt", Crlf({"[a.html", "a", "[b.html", "b", "[c.html", "c", ":s"}));
  // A folder of that name makes the write of b.html fail. The index, the pane and a.html are
  // written by then; c.html and the section page are not reached.
  files.AddFolder("/help/b.html");
  testing_support::ExpectError(
      [&] {
        ConvertSource(files, "/help/help.txt", "", "/help/",
                      ConvertSettings{.ProgramFolder = "/help/"}, diagnostics_);
      },
      "Cannot create file /help/b.html");
  const std::vector<std::string> order = {"/help/Index.lst", "/help/Navi.html", "/help/a.html"};
  EXPECT_EQ(files.Written, order);
}

// Folder and page name are joined as plain strings, so a folder has to bring its own trailing
// delimiter.
TEST_F(SaveFilesTest, FileNameIsGluedToTheFolderAsGiven) {
  Scan({"[sub/page.html", "x"}).LinkPages(Folder());
  EXPECT_EQ(Read("sub/page.html"), "x\r\n");
  Scan({"[sub/page.html", "x"}).LinkPages(Folder() + "glued-");
  EXPECT_EQ(Read("glued-sub/page.html"), "x\r\n");
}

}  // namespace
