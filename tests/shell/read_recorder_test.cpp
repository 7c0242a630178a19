/*
 * Runs whole conversions on an in-memory disk through a recorder wrapped around it, then compares
 * the recorded paths with a list. Each row builds its own disk, recorder and printer, so nothing
 * carries over from one row to the next. Two vectors are compared, so the order of the paths
 * counts as well as their number.
 */
#include "shell/read_recorder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "base/error.h"
#include "platform/memory_file_interface.h"
#include "shell/batch.h"

namespace {

using Files = std::vector<std::string>;

TEST(ReadRecorder, NamesEachFileTheRunReadOrLookedForOnceAndNoneItWrote) {
  struct Row {
    std::string name;
    std::map<std::string, std::string> disk;
    Files parameters;
    Files filesRead;
  };
  // In the first row part.txt is included twice but listed once, and gone.txt is listed although
  // the disk lacks it. In the second, a.html exists beforehand and is included, yet it is the
  // run's own output and stays out.
  const std::vector<Row> rows = {
      {"every kind of input, a missing source",
       {{"/p/help/help.txt",
         "!shortcut host/keys.ini Keys\n!actionstring host/forms.def\n"
         "!associate other.lst ../o/\n[a.html\n!include part.txt\n!include part.txt\n"},
        {"/p/help/part.txt", "Text\n"},
        {"/p/help/other.lst", ""},
        {"/p/host/keys.ini", "[Keys]\nCount=0\n"},
        {"/p/host/forms.def", ""}},
       {"help/help.txt", "gone.txt"},
       {"/p/help/help.txt", "/p/host/keys.ini", "/p/host/forms.def", "/p/help/other.lst",
        "/p/help/part.txt", "/p/gone.txt"}},
      {"an output file included",
       {{"/p/help.txt", "[a.html\n!include a.html\n"}, {"/p/a.html", "Old.\n"}},
       {"help.txt"},
       {"/p/help.txt"}},
      {"the missing file that ends the run",
       {{"/p/help.txt", "[a.html\n!include nothing.txt\n"}},
       {"help.txt"},
       {"/p/help.txt", "/p/nothing.txt"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::MemoryFileInterface disk;
    for (const auto& [path, bytes] : row.disk) disk.Put(path, bytes);
    ReadRecorder recorder(disk);
    // The conversion's own reads; the checks of warnings would add the files they look at.
    Diagnostics report(false);
    // The printer needs a stream to write to; its text is not checked here.
    std::ostringstream warnings;
    DiagnosticPrinter printer(warnings, false, 1252);
    try {
      RunBatch(recorder, row.parameters, "/p/", false, false, CodePage(), report, printer);
    } catch (const LeafwrightError&) {
      // The error ends the run, not the record of what it read.
    }
    EXPECT_EQ(recorder.FilesRead(), row.filesRead);
  }
}

}  // namespace
