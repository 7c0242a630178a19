/*
 * Checks the text HttpDate makes of a file time, with the weekday worked out from the date.
 */
#include "preview/http_date.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace chrono = std::chrono;

// The epoch of file_clock differs between standard libraries, so the time is built on the system
// clock and converted.
std::filesystem::file_time_type FileTime(chrono::year_month_day date, chrono::seconds time) {
  return chrono::file_clock::from_sys(chrono::sys_days(date) + time);
}

TEST(HttpDate, WritesTheFixedFormInGreenwichTime) {
  const chrono::year_month_day day1994{chrono::year(1994), chrono::November, chrono::day(6)};
  const chrono::year_month_day day2026{chrono::year(2026), chrono::February, chrono::day(28)};
  // A one-digit day and hour must be padded.
  EXPECT_EQ(HttpDate(FileTime(day1994, chrono::seconds(8 * 3600 + 49 * 60 + 37))),
            "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(HttpDate(FileTime(day2026, chrono::hours(23))), "Sat, 28 Feb 2026 23:00:00 GMT");
}

}  // namespace
