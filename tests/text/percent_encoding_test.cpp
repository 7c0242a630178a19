/*
 * Checks that unreserved bytes and slashes stay while others become percent signs with uppercase
 * hex.
 */
#include "text/percent_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentEncoded, KeepsUnreservedBytesAndEncodesTheRest) {
  EXPECT_EQ(PercentEncoded("/help/a-b_c.~1.html"), "/help/a-b_c.~1.html");
  EXPECT_EQ(PercentEncoded("/help/a b%\x83\x5c.html"), "/help/a%20b%25%83%5C.html");
}

}  // namespace
