#include "platform/output_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::FileStamp;
using platform::OutputRecord;
using platform::RecordedOutput;
using Verdict = OutputRecord::Verdict;

constexpr std::int64_t kSaved = 2'000;

OutputRecord SampleRecord() {
  OutputRecord record;
  record.Put("Navi.html", {0x1234, {492, 1'000}});
  record.Put("page one.html", {0xfedcba9876543210, {0, -5}});
  record.Put("Index.lst", {0, {473, 1'999}});
  return record;
}

// A record's text with its closing line right: only what it checks is wrong.
std::string Sealed(const std::string& body) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(platform::OutputHash(body)));
  return body + "end " + hash + "\n";
}

// Written on one build and read on another: the hash is xxHash's XXH3 of the bytes, whose values
// the algorithm fixes, whatever the build.
TEST(OutputRecord, HashIsTheSameOnEveryBuild) {
  EXPECT_EQ(platform::OutputHash(""), 0x2d06800538d394c2u);
  EXPECT_EQ(platform::OutputHash("<p>page</p>\r\n"), 0x9c36dfda44ace59au);
}

TEST(OutputRecord, TextReadsBackAsTheSameRecord) {
  const std::string text = SampleRecord().Text();
  EXPECT_EQ(text.substr(0, text.rfind("end ")),
            "leafwright output record 1\n"
            "0000000000000000 473 1999 Index.lst\n"
            "0000000000001234 492 1000 Navi.html\n"
            "fedcba9876543210 0 -5 page one.html\n");
  const OutputRecord read = OutputRecord::Parse(text, kSaved);
  for (const char* name : {"Navi.html", "page one.html", "Index.lst"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(read.Find(name), nullptr);
    EXPECT_EQ(*read.Find(name), *SampleRecord().Find(name));
  }
  EXPECT_EQ(read.Text(), text);
  EXPECT_TRUE(OutputRecord::Parse(OutputRecord().Text(), kSaved).Empty());
}

// Any damage makes the whole record unknown, so that every output is read back as without one.
TEST(OutputRecord, DamagedOrForeignRecordsAreEmpty) {
  const std::string text = SampleRecord().Text();
  std::string changedDigit = text;
  changedDigit[text.find("492")] = '5';
  const std::vector<std::pair<const char*, std::string>> rows = {
      {"empty", ""},
      {"cut short", text.substr(0, text.size() / 2)},
      {"without its last line break", text.substr(0, text.size() - 1)},
      {"a digit changed", changedDigit},
      {"another version", Sealed("leafwright output record 2\n0 1 2 Navi.html\n")},
      {"a line added after the end", text + "0 0 0 x.html\n"},
      {"a line without a name", Sealed("leafwright output record 1\n0 1 2 \n")},
      {"a size that is no number", Sealed("leafwright output record 1\n0 x 2 Navi.html\n")},
      {"another program's file", "<html>\r\n"}};
  // The rows fail for what each damages, not for the way they are sealed.
  ASSERT_FALSE(
      OutputRecord::Parse(Sealed("leafwright output record 1\n0 1 2 Navi.html\n"), kSaved).Empty());
  for (const auto& [name, damaged] : rows) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(OutputRecord::Parse(damaged, kSaved).Empty());
  }
}

// The record tells only of a file whose stamp is the recorded one, and from before the record
// was saved: a file changed in the same tick as the record could keep its stamp.
TEST(OutputRecord, ComparesOnlyFilesWhoseStampIsRecorded) {
  const OutputRecord record = OutputRecord::Parse(SampleRecord().Text(), kSaved);
  const FileStamp navi{492, 1'000};
  struct Row {
    const char* name;
    std::string file;
    std::optional<FileStamp> stamp;
    std::uint64_t size;
    std::uint64_t hash;
    Verdict verdict;
  };
  const std::vector<Row> rows = {
      {"the same bytes", "Navi.html", navi, 492, 0x1234, Verdict::Holds},
      {"other bytes of the same size", "Navi.html", navi, 492, 0x1235, Verdict::Differs},
      {"other bytes of another size", "Navi.html", navi, 493, 0x1234, Verdict::Differs},
      {"a file changed since", "Navi.html", FileStamp{492, 1'001}, 492, 0x1234, Verdict::Unknown},
      {"a file of another size", "Navi.html", FileStamp{491, 1'000}, 492, 0x1234, Verdict::Unknown},
      {"a missing file", "Navi.html", std::nullopt, 492, 0x1234, Verdict::Unknown},
      {"a file the record does not name", "navi.html", navi, 492, 0x1234, Verdict::Unknown},
      {"stamped just before the record", "Index.lst", FileStamp{473, 1'999}, 473, 0,
       Verdict::Holds}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(record.Compare(row.file, row.stamp, row.size, row.hash), row.verdict);
  }
  EXPECT_EQ(OutputRecord::Parse(SampleRecord().Text(), 1'999)
                .Compare("Index.lst", FileStamp{473, 1'999}, 473, 0),
            Verdict::Unknown);
}

}  // namespace
