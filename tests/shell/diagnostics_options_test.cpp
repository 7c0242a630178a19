// The warning options seen from outside: they change what stderr says and the exit status, never
// the output files; a check leaves the folder exactly as it found it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/output_record.h"
#include "shell/run_program.h"
#include "support/json.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunLeafwright;

// Input that draws warnings: the exit status test needs some from it and the JSON test more than
// ten, so taking warnings out of this folder can break both.
const fs::path kKinds =
    fs::path(LEAFWRIGHT_SOURCE_DIR) / "tests" / "fixtures" / "diagnostics-kinds" / "in";
const fs::path kExample = fs::path(LEAFWRIGHT_SOURCE_DIR) / "examples";

// Bytes and time are kept apart because a check is held to both, while two separate runs can be
// compared by bytes alone.
struct Entry {
  std::string bytes;
  fs::file_time_type modified;
};

// Every file below the folder with its bytes and modification time, but the record of written
// outputs, which holds the times of the run that wrote it.
std::map<std::string, Entry> Listing(const fs::path& folder) {
  std::map<std::string, Entry> listing;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename() == platform::kOutputRecordName) {
      continue;
    }
    // The key is the path below the folder, written with "/", so listings of two different
    // temporary folders can be compared name by name.
    listing[fs::relative(entry.path(), folder).generic_string()] = {
        testing_support::ReadFile(entry.path()), entry.last_write_time()};
  }
  return listing;
}

// Drops the times: each run writes its files at its own moment, so listings of two runs would
// differ even where the contents agree.
std::map<std::string, std::string> Bytes(const std::map<std::string, Entry>& listing) {
  std::map<std::string, std::string> bytes;
  for (const auto& [name, entry] : listing) bytes[name] = entry.bytes;
  return bytes;
}

// One finished run with the folder's state on both sides of it. It holds contents, not paths,
// since the working folder is local to Convert.
struct Conversion {
  testing_support::ProgramRun program;
  std::map<std::string, Entry> before;
  std::map<std::string, Entry> after;
};

// Converts a fresh copy of `input` with the options ahead of `help/help.txt`.
Conversion Convert(const fs::path& input, const std::vector<std::string>& options) {
  testing_support::TempFolder work;
  fs::copy(input, work.Path(), fs::copy_options::recursive);
  // --quiet keeps the summary off stderr; JsonLinesParseWithEveryField relies on that, as it
  // expects a warning's fields in each line.
  std::vector<std::string> arguments = {"--headless", "--no-viewer", "--quiet", "--program-folder",
                                        work.Folder()};
  // The options have to precede the source, because option parsing stops at the first parameter: a
  // "--strict" after help/help.txt would be taken as another parameter.
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("help/help.txt");
  Conversion run;
  run.before = Listing(work.Path());
  run.program = RunLeafwright(arguments, work.Path());
  run.after = Listing(work.Path());
  return run;
}

TEST(DiagnosticsOptions, OutputFilesAreTheSameWithAndWithoutWarnings) {
  for (const fs::path& input : {kKinds, kExample}) {
    SCOPED_TRACE(input.string());
    // The run without warnings is the yardstick. The loop below holds a plain, a strict and a JSON
    // run against it; their exit status is left to ExitStatusByOption.
    const auto quiet = Bytes(Convert(input, {"--no-warnings"}).after);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--strict"}, {"--diagnostics=json"}}) {
      EXPECT_EQ(Bytes(Convert(input, options).after), quiet);
    }
  }
}

TEST(DiagnosticsOptions, ExitStatusByOption) {
  struct Row {
    std::vector<std::string> options;
    int status;
    bool writes;
  };
  // The same input gives each status. Under --strict its warnings turn the status to 1 though the
  // files are still written; --check gives 1 without --strict and writes nothing; --no-warnings
  // brings both back to 0.
  const std::vector<Row> rows = {
      {{}, 0, true},           {{"--no-warnings"}, 0, true},
      {{"--strict"}, 1, true}, {{"--no-warnings", "--strict"}, 0, true},
      {{"--check"}, 1, false}, {{"--no-warnings", "--check"}, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.options));
    const Conversion run = Convert(kKinds, row.options);
    EXPECT_EQ(run.program.status, row.status) << run.program.err;
    // Writing is read off the number of files, which works because the copied input holds no
    // outputs yet: a run that only replaced files would not raise the count.
    EXPECT_EQ(run.after.size() > run.before.size(), row.writes);
  }
}

TEST(DiagnosticsOptions, CheckLeavesEveryFileAsItWas) {
  for (const fs::path& input : {kKinds, kExample}) {
    SCOPED_TRACE(input.string());
    // The first word that is no option ends the options, so the program gets three parameters
    // here: third-parameter, x and the help/help.txt that Convert appends.
    const Conversion run = Convert(input, {"--check", "third-parameter", "x"});
    // Equal counts, together with each earlier name being found again below, prove that no file
    // was added or removed.
    ASSERT_EQ(run.after.size(), run.before.size());
    for (const auto& [name, entry] : run.before) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(run.after.contains(name));
      EXPECT_EQ(run.after.at(name).bytes, entry.bytes);
      EXPECT_EQ(run.after.at(name).modified, entry.modified);
    }
    EXPECT_EQ(run.program.out, "");
  }
}

TEST(DiagnosticsOptions, JsonLinesParseWithEveryField) {
  const Conversion run = Convert(kKinds, {"--diagnostics=json", "--codepage", "932"});
  std::size_t start = 0;
  int lines = 0;
  while (start < run.program.err.size()) {
    const std::size_t end = run.program.err.find('\n', start);
    // Must stop the test: with no line break found, end + 1 would wrap round to 0 and the loop
    // would start over without end. It also demands a line break after the last object.
    ASSERT_NE(end, std::string::npos);
    const json::Value object = json::Parse(run.program.err.substr(start, end - start));
    for (const char* field :
         {"file", "line", "column", "severity", "kind", "message", "suggestion", "note"}) {
      // Find tells a missing key from an empty value, so suggestion and note have to be present in
      // every warning, whatever they hold.
      EXPECT_NE(object.Find(field), nullptr) << field;
    }
    EXPECT_EQ(object["severity"].text, "warning");
    ++lines;
    start = end + 1;
  }
  // Without a lower bound the test would pass on an empty stderr, where the loop never runs.
  EXPECT_GT(lines, 10);
}

// In JSON every line on stderr is one object, whatever the run prints: progress as a summary
// object, the error that ends a writing run or a check, and the count of a strict run.
TEST(DiagnosticsOptions, JsonModeWritesNothingButJsonObjects) {
  struct Row {
    std::vector<std::string> options;
    std::string source;                 // the help's text
    std::vector<std::string> lastKeys;  // what the last line holds: "summary" or an error
  };
  // Four ways for a run to end: a clean conversion, a missing include while writing, the same
  // under --check, and a strict run whose unknown reference is only a warning until the closing
  // error.
  const std::vector<Row> rows = {
      {{}, "[a.html\nText.\n", {"summary"}},
      {{}, "[a.html\n!include missing.txt\n", {"severity"}},
      {{"--check"}, "[a.html\n!include missing.txt\n", {"severity"}},
      {{"--strict"}, "[a.html\n%nowhere%\n", {"severity"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.options) + " " + row.source);
    testing_support::TempFolder work;
    work.Write("help/help.txt", row.source);
    // No --quiet here, unlike in Convert, since the first row looks for the summary object.
    std::vector<std::string> arguments = {"--headless", "--no-viewer", "--diagnostics=json",
                                          "--program-folder", work.Folder()};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    arguments.push_back("help/help.txt");
    const auto run = RunLeafwright(arguments, work.Path());
    std::vector<json::Value> objects;
    std::size_t start = 0;
    while (start < run.err.size()) {
      const std::size_t end = run.err.find('\n', start);
      ASSERT_NE(end, std::string::npos);
      objects.push_back(json::Parse(run.err.substr(start, end - start)));
      EXPECT_EQ(objects.back().kind, json::Value::Kind::Object);
      start = end + 1;
    }
    // back() below needs at least one object, so an empty stderr ends the test here.
    ASSERT_FALSE(objects.empty());
    for (const std::string& key : row.lastKeys) EXPECT_NE(objects.back().Find(key), nullptr);
    if (row.lastKeys.front() == "severity") {
      EXPECT_EQ(objects.back()["severity"].text, "error");
    } else {
      // Only the first row gets here; its source has the single page a.html and nothing to warn
      // about, hence 1 and 0.
      const json::Value& summary = objects.back()["summary"];
      EXPECT_EQ(summary["source"].text, "help/help.txt");
      EXPECT_EQ(summary["pages"].Int(), 1);
      EXPECT_EQ(summary["warnings"].Int(), 0);
    }
  }
}

}  // namespace
