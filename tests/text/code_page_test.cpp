/*
 * Checks how the bytes of double-byte text are classed as single, lead or trail, and which byte
 * values lead under several code pages. TypesOf walks a text with a ByteTypeCursor and spells the
 * classes as a string of letters, so that a whole walk can be compared at once. A cursor started
 * in mid-text and ByteTypeAt must both agree with that walk.
 */
#include "text/double_byte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_code_page.h"

namespace {

class CodePage932 : public ::testing::Test {
 protected:
  const CodePage shiftJis_ = platform::CodePageOf(932);
};

// One letter per byte: S single, L lead, T trail.
std::string TypesOf(const std::string& text, const CodePage& codePage) {
  std::string types;
  for (ByteTypeCursor cursor(text, codePage); !cursor.AtEnd(); cursor.Advance()) {
    // The class value indexes the letters directly, so the enum must keep single as 0, lead as 1
    // and trail as 2.
    types += "SLT"[static_cast<int>(cursor.Type())];
  }
  return types;
}

TEST_F(CodePage932, WalkTellsSingleLeadAndTrail) {
  struct Row {
    std::string text;
    std::string types;
  };
  // A lead byte claims whatever follows, even a quote or NUL. In 83 83 40 the second 83 is
  // therefore a trail and 40 stands single; a lead at the very end stays a lead.
  const std::vector<Row> rows = {
      {"\x83\x40", "LT"},
      {"\x83\x83\x40", "LTS"},
      {"a\x83\x40@", "SLTS"},
      {"\x83\x83\x83\x40", "LTLT"},
      {"\xE0\x41\xFC\x22", "LTLT"},
      {"\xFD\xA0\x22", "SSS"},
      {std::string("\x83\0\x83", 3), "LTL"},
      {std::string("\0@", 2), "SS"},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.types);
    EXPECT_EQ(TypesOf(row.text, shiftJis_), row.types);
  }
}

TEST_F(CodePage932, CursorStartingMidTextCountsTheRunBeforeIt) {
  // The walk gives SLTLTLT. At start 3 the byte 83 is a lead because the two before it form a
  // pair; looking back one byte would wrongly call it a trail.
  const std::string text = "x\x83\x83\x83@\x83@";
  const std::string walked = TypesOf(text, shiftJis_);
  for (std::size_t start = 0; start < text.size(); ++start) {
    SCOPED_TRACE(start);
    ByteTypeCursor cursor(text, shiftJis_, start);
    EXPECT_EQ("SLT"[static_cast<int>(cursor.Type())], walked[start]);
    EXPECT_EQ(ByteTypeAt(text, start, shiftJis_), cursor.Type());
  }
}

TEST(CodePage, LeadBytesFollowTheCodePage) {
  struct Row {
    int codePage;
    unsigned char byte;
    bool lead;
  };
  const std::vector<Row> rows = {
      {932, 0x80, false}, {932, 0x81, true}, {932, 0x9F, true},   {932, 0xA0, false},
      {932, 0xDF, false}, {932, 0xE0, true}, {932, 0xFC, true},   {932, 0xFD, false},
      {936, 0x80, false}, {936, 0x81, true}, {936, 0xFE, true},   {936, 0xFF, false},
      {949, 0xA0, true},  {950, 0xFE, true}, {1252, 0x83, false}, {65001, 0xE3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.codePage << " " << int{row.byte});
    const CodePage codePage = platform::CodePageOf(row.codePage);
    EXPECT_EQ(codePage.Number(), row.codePage);
    EXPECT_EQ(codePage.IsLeadByte(row.byte), row.lead);
    EXPECT_EQ(TypesOf(std::string(1, static_cast<char>(row.byte)) + "\x40", codePage),
              row.lead ? "LT" : "SS");
  }
  EXPECT_EQ(TypesOf("\x83\x40", CodePage()), "SS");
}

}  // namespace
