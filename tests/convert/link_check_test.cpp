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

// One target text, one fragment alone: each is read from the file that holds it.
TEST(LinkCheckTest, TargetsAreReadFromTheFileThatNamesThem) {
  platform::MemoryFileInterface files;
  files.Put("/help/sub/x.html", "<A NAME=\"there\">\n");
  Diagnostics report;
  LinkCheck links(files, report);
  links.AddWritten("/help/a.html", {"<A ID=\"top\">", "<A HREF=\"x.html\"> <A HREF=\"#there\">"});
  links.AddWritten("/help/c.html", {"<A ID=\"there\"><A HREF=\"#there\">"});
  links.AddWritten("/help/sub/b.html",
                   {"<A HREF=\"x.html#there\"> <A HREF=\"#there\">", "<A HREF=\"../a.html#top\">"});
  links.Check();
  EXPECT_EQ(LinkWarnings(report),
            (std::vector<std::string>{
                "/help/a.html:2:4: link target 'x.html' is neither written nor on disk",
                "/help/a.html:2:22: link target '#there' names no anchor of its page",
                "/help/sub/b.html:1:28: link target '#there' names no anchor of its page",
            }));
}

}  // namespace
