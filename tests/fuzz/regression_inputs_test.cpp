#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "entry_points.h"

namespace {

namespace fs = std::filesystem;

// Every input kept in fuzz/regressions/<target>/ goes through the entry point of its target, as
// the fuzzer ran it; a crash, a sanitizer report or an escaping exception fails the test.
TEST(FuzzRegressions, KeptInputsRunCleanly) {
  struct Target {
    const char* folder;
    void (*entry)(std::string_view);
  };
  const Target targets[] = {{"inline", fuzz::ConvertInline},
                            {"convert", fuzz::ConvertBundle},
                            {"ini", fuzz::ReadShortcutIni},
                            {"captions", fuzz::ReadCaptionFile},
                            {"format", fuzz::FormatTemplate},
                            {"lsp", fuzz::ServeLanguage}};
  const fs::path regressions = fs::path(LEAFWRIGHT_SOURCE_DIR) / "fuzz" / "regressions";
  for (const Target& target : targets) {
    const fs::path folder = regressions / target.folder;
    if (!fs::is_directory(folder)) continue;  // no finding kept for this target
    for (const auto& entry : fs::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(file), {}};
      EXPECT_NO_THROW(target.entry(bytes));
    }
  }
}

}  // namespace
