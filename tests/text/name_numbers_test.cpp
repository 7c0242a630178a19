#include "text/name_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names of every length around the eight-byte steps of the hash, names that differ only in their
// last byte or in length, the empty name and bytes above 0x7F: each keeps its own number.
TEST(NameNumbers, NumbersEachDistinctNameOnceInOrder) {
  const std::vector<std::string> names = {"",         "a",         "A",        "ab",
                                          "abcdefg",  "abcdefgh",  "abcdefgi", "abcdefghi",
                                          "p1.html",  "p1.html#1", "p1.html#2", "\x82\xA0\x82\xA2",
                                          std::string("a\0b", 3)};
  NameNumbers numbers;
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(numbers.Add(names[i]), i) << i;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(numbers.Add(names[i]), i) << i;
    EXPECT_EQ(numbers.Find(names[i]), i) << i;
    EXPECT_EQ(numbers.Name(i), names[i]) << i;
  }
  EXPECT_EQ(numbers.Size(), names.size());
  EXPECT_EQ(numbers.Find("abcdefgj"), NameNumbers::kNone);
}

TEST(NameNumbers, KeepsNumbersAsTheTableGrowsAndForgetsThemWhenCleared) {
  NameNumbers numbers;
  EXPECT_EQ(numbers.Find("x"), NameNumbers::kNone);
  constexpr std::size_t kNames = 100000;
  for (std::size_t i = 0; i < kNames; ++i) numbers.Add("page" + std::to_string(i) + ".html");
  for (std::size_t i = 0; i < kNames; i += 997) {
    EXPECT_EQ(numbers.Find("page" + std::to_string(i) + ".html"), i);
  }
  numbers.Clear();
  EXPECT_EQ(numbers.Size(), 0u);
  EXPECT_EQ(numbers.Find("page0.html"), NameNumbers::kNone);
  EXPECT_EQ(numbers.Add("page5.html"), 0u);
}

}  // namespace
