#include "convert/link_check.h"

#include <gtest/gtest.h>

#include "platform/memory_file_interface.h"

namespace {

// Each link warning as "FILE:LINE:COL: MESSAGE".
std::vector<std::string> LinkWarnings(Diagnostics& report) {
  std::vector<std::string> warnings;
  for (const Diagnostic& warning : report.TakeNew()) {
    warnings.push_back(warning.Place.File + ":" + std::to_string(warning.Place.Line) + ":" +
                       std::to_string(warning.Place.Column) + ": " + warning.Message);
  }
  return warnings;
}

// A written file's text: each line ends in CR LF.
std::string Text(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// One target text, one fragment alone: each is read from the file that holds it.
TEST(LinkCheckTest, TargetsAreReadFromTheFileThatNamesThem) {
  platform::MemoryFileInterface files;
  files.Put("/help/sub/x.html", "<A NAME=\"there\">\n");
  Diagnostics report;
  const NameNumbers sources;
  const CodePage codePage;
  LinkCheck links(files, report, sources, codePage);
  links.AddWritten("/help/a.html",
                   Text({"<A ID=\"top\">", "<A HREF=\"x.html\"> <A HREF=\"#there\">"}));
  links.AddWritten("/help/c.html", Text({"<A ID=\"there\"><A HREF=\"#there\">"}));
  // A lone LF inside a line does not end it.
  links.AddWritten("/help/sub/b.html", Text({"<A HREF=\"x.html#there\"> <A HREF=\"#there\">\n",
                                             "<A HREF=\"../a.html#top\"><A HREF=\"b.html#no\">"}));
  links.Check();
  EXPECT_EQ(LinkWarnings(report),
            (std::vector<std::string>{
                "/help/a.html:2:4: link target 'x.html' is neither written nor on disk",
                "/help/a.html:2:22: link target '#there' names no anchor of its page",
                "/help/sub/b.html:1:28: link target '#there' names no anchor of its page",
                "/help/sub/b.html:2:28: link target 'b.html#no' names no anchor of its page",
            }));
}

// Many files, each linking to the next: every one is scanned, and reported in the order written.
TEST(LinkCheckTest, EveryFileIsScannedInTheOrderWritten) {
  platform::MemoryFileInterface files;
  Diagnostics report;
  const NameNumbers sources;
  const CodePage codePage;
  LinkCheck links(files, report, sources, codePage);
  constexpr int kFiles = 100;
  for (int i = 0; i < kFiles; ++i) {
    const std::string next = std::to_string((i + 1) % kFiles);
    links.AddWritten("/help/p" + std::to_string(i) + ".html",
                     Text({"<A ID=\"a\">",
                           "<A HREF=\"p" + next + ".html#a\"> <A HREF=\"q" + next + ".html\">"}));
  }
  links.Check();
  const std::vector<std::string> warnings = LinkWarnings(report);
  ASSERT_EQ(warnings.size(), static_cast<std::size_t>(kFiles));
  EXPECT_EQ(warnings.front(),
            "/help/p0.html:2:25: link target 'q1.html' is neither written nor on disk");
  EXPECT_EQ(warnings.back(),
            "/help/p99.html:2:25: link target 'q0.html' is neither written nor on disk");
}

}  // namespace
