// Runs the built program on every folder of tests/fixtures/ and compares what it leaves behind
// byte for byte; tests/fixtures/README.md describes a folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "guide_folder.h"
#include "platform/output_record.h"
#include "shell/run_program.h"
#include "support/temp_folder.h"
#include "text/file_uri.h"

namespace fs = std::filesystem;
using testing_support::ReadFile;

namespace {

const fs::path kFixtures = fs::path(LEAFWRIGHT_SOURCE_DIR) / "tests" / "fixtures";

bool IsOutputRecord(const fs::path& path) {
  return path.filename() == platform::kOutputRecordName;
}

// Path below `folder` (with "/") -> bytes, for every file in it but the records of written
// outputs, which hold the files' times and are no part of what a run produces.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && !IsOutputRecord(entry.path())) {
      files[fs::relative(entry.path(), folder).generic_string()] = ReadFile(entry.path());
    }
  }
  return files;
}

// The lines of a file: LF ends a line, a CR before it is dropped, the final line break adds no
// empty line; an empty line stands for an empty argument.
std::vector<std::string> LinesOf(const fs::path& path) {
  std::vector<std::string> lines;
  const std::string text = ReadFile(path);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string OptionalFile(const fs::path& path, const std::string& fallback) {
  return fs::exists(path) ? ReadFile(path) : fallback;
}

// The installed guide's folder as the program under test finds it: from its own file.
std::string GuideFolderOfProgram() {
  return (fs::path(LEAFWRIGHT_BINARY).parent_path() / kGuideFromProgram)
      .lexically_normal()
      .string();
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  if (!fs::exists(kFixtures)) return names;
  for (const auto& entry : fs::directory_iterator(kFixtures)) {
    if (fs::exists(entry.path() / "cmdline")) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string TestNameOf(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// LEAFWRIGHT_BLESS=1 makes every run the expectation: its status, stdout, stderr, written files
// and removed files are written into the fixture, for a reviewed diff after a deliberate change.
bool Blessing() {
  const char* bless = std::getenv("LEAFWRIGHT_BLESS");
  return bless != nullptr && std::string(bless) == "1";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  ASSERT_TRUE(file.flush()) << "cannot write " << path;
}

// The status and the files are always checked, so they are written when the run has something to
// say in them; stdout and stderr only for a fixture that checks them (an empty file asks for it).
void BlessOptional(const fs::path& path, const std::string& bytes, bool said) {
  if (said || fs::exists(path)) WriteFile(path, bytes);
}

void BlessChecked(const fs::path& path, const std::string& bytes) {
  if (fs::exists(path)) WriteFile(path, bytes);
}

// What a run created or changed, by path below the program folder.
std::map<std::string, std::string> WrittenFiles(const std::map<std::string, std::string>& before,
                                                const std::map<std::string, std::string>& after) {
  std::map<std::string, std::string> written;
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != bytes) written.emplace(name, bytes);
  }
  return written;
}

void Bless(const fs::path& fixture, int status, const std::string& out, const std::string& err,
           const std::map<std::string, std::string>& before,
           const std::map<std::string, std::string>& after) {
  BlessOptional(fixture / "status", std::to_string(status) + "\n", status != 0);
  BlessChecked(fixture / "stdout", out);
  BlessChecked(fixture / "stderr", err);
  fs::remove_all(fixture / "expected");
  for (const auto& [name, bytes] : WrittenFiles(before, after)) {
    WriteFile(fixture / "expected" / name, bytes);
  }
  std::string gone;
  for (const auto& [name, bytes] : before) {
    if (!after.contains(name)) gone += name + "\n";
  }
  BlessOptional(fixture / "gone", gone, !gone.empty());
}

class Fixture : public testing::TestWithParam<std::string> {};

TEST_P(Fixture, RunLeavesExactlyTheExpectedFiles) {
  const fs::path fixture = kFixtures / GetParam();
  testing_support::TempFolder work;
  const fs::path program = work.Path() / "in";
  fs::create_directory(program);
  if (fs::exists(fixture / "in")) fs::copy(fixture / "in", program, fs::copy_options::recursive);
  const std::map<std::string, std::string> before = FilesBelow(program);

  const std::string programFolder = program.string() + "/";
  std::vector<std::string> arguments = {"--headless", "--no-viewer", "--quiet", "--program-folder",
                                        programFolder};
  for (const std::string& line : LinesOf(fixture / "cmdline")) arguments.push_back(line);
  const std::string locale =
      fs::exists(fixture / "locale") ? LinesOf(fixture / "locale").at(0) : std::string("C");
  const testing_support::ProgramRun run =
      testing_support::RunLeafwright(arguments, program, locale);

  // The folders of this run and of this installation's guide, as the fixtures write them.
  const auto shown = [&](const std::string& text) {
    return testing_support::ReplaceAll(testing_support::ReplaceAll(text, programFolder, "{in}/"),
                                       UriOfPath(GuideFolderOfProgram()), "{guide}/");
  };
  const std::map<std::string, std::string> after = FilesBelow(program);
  if (Blessing()) {
    return Bless(fixture, run.status, shown(run.out), shown(run.err), before, after);
  }

  EXPECT_EQ(run.status, std::stoi(OptionalFile(fixture / "status", "0"))) << shown(run.err);
  if (fs::exists(fixture / "stderr")) {
    EXPECT_EQ(shown(run.err), ReadFile(fixture / "stderr"));
  }
  if (fs::exists(fixture / "stdout")) {
    EXPECT_EQ(shown(run.out), ReadFile(fixture / "stdout"));
  }

  const std::map<std::string, std::string> expected = FilesBelow(fixture / "expected");
  for (const auto& [name, bytes] : expected) {
    SCOPED_TRACE(name);
    const auto found = after.find(name);
    ASSERT_NE(found, after.end()) << "not written";
    EXPECT_EQ(found->second, bytes);
  }
  for (const auto& [name, bytes] : after) {
    if (expected.contains(name)) continue;
    const auto old = before.find(name);
    EXPECT_TRUE(old != before.end()) << name << ": created but not expected";
    if (old != before.end()) {
      EXPECT_EQ(old->second, bytes) << name << ": changed but not expected";
    }
  }
  // A check writes nothing on disk, not even a record.
  if (std::find(arguments.begin(), arguments.end(), "--check") != arguments.end()) {
    for (const auto& entry : fs::recursive_directory_iterator(program)) {
      EXPECT_FALSE(IsOutputRecord(entry.path())) << entry.path() << ": written by a check";
    }
  }
  std::set<std::string> gone;
  if (fs::exists(fixture / "gone")) {
    for (const std::string& line : LinesOf(fixture / "gone")) gone.insert(line);
  }
  for (const auto& [name, bytes] : before) {
    EXPECT_EQ(after.contains(name), !gone.contains(name)) << name << ": removed or kept wrongly";
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, Fixture, testing::ValuesIn(FixtureNames()), TestNameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Fixture);

}  // namespace
