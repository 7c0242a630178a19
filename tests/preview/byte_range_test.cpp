/*
 * Pins down what RangeOf answers for a Range header and a body length: a part, the whole body or
 * nothing that can be sent. One table runs single ranges, lists and malformed headers against 1000
 * bytes; two more tests take a very long list and an empty body. First and Last are inclusive
 * offsets.
 */
#include "preview/byte_range.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = ByteRange::Kind;

// A suffix counts back from the end, so "bytes=-100" starts at 1000 - 100 = 900. An end past the
// body is cut to 999, even with too many digits for 64 bits, while a start of 1000 is already
// unsatisfiable.
TEST(RangeOf, OneRangeAsAskedAnythingElseTheWholeBodyOrNothing) {
  const struct {
    std::string header;
    Kind answer;
    std::size_t first;
    std::size_t last;
  } rows[] = {
      {"bytes=0-99", Kind::Part, 0, 99},
      {"bytes=100-", Kind::Part, 100, 999},
      {"bytes=-100", Kind::Part, 900, 999},
      {"bytes=-5000", Kind::Part, 0, 999},
      {"bytes=990-5000", Kind::Part, 990, 999},
      {" bytes=5-5 ", Kind::Part, 5, 5},
      {"bytes=0-99999999999999999999999", Kind::Part, 0, 999},
      {"bytes=1000-", Kind::Unsatisfiable, 0, 0},
      {"bytes=99999999999999999999999-", Kind::Unsatisfiable, 0, 0},
      {"bytes=-0", Kind::Unsatisfiable, 0, 0},
      {"bytes=0-0,1-1", Kind::Whole, 0, 0},
      {"bytes=5-4", Kind::Whole, 0, 0},
      {"bytes=-", Kind::Whole, 0, 0},
      {"bytes=x-1", Kind::Whole, 0, 0},
      {"bytes=+1-2", Kind::Whole, 0, 0},
      {"items=0-1", Kind::Whole, 0, 0},
      {"", Kind::Whole, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.header);
    const ByteRange range = RangeOf(row.header, 1000);
    EXPECT_EQ(range.Answer, row.answer);
    if (row.answer == Kind::Part) {
      EXPECT_EQ(range.First, row.first);
      EXPECT_EQ(range.Last, row.last);
    }
  }
}

// However many ranges a header repeats, the answer is the body once.
TEST(RangeOf, ManyRangesGetTheWholeBody) {
  // 2601 ranges of 300000 bytes would be some 780 million bytes if they were sent one by one.
  std::string header = "bytes=0-";
  for (int i = 0; i < 2600; ++i) header += ",0-";
  EXPECT_EQ(RangeOf(header, 300000).Answer, Kind::Whole);
}

// An empty body has no last offset, so neither an open range nor a suffix has a byte to name.
TEST(RangeOf, NothingOfAnEmptyBody) {
  EXPECT_EQ(RangeOf("bytes=0-", 0).Answer, Kind::Unsatisfiable);
  EXPECT_EQ(RangeOf("bytes=-1", 0).Answer, Kind::Unsatisfiable);
}

}  // namespace
