/*
 * Formats a file's time as an HTTP date in GMT, using fixed English names so that the locale has
 * no influence.
 */
#include "preview/http_date.h"

#include <array>
#include <chrono>
#include <cstdio>

std::string HttpDate(std::filesystem::file_time_type time) {
  static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  using namespace std::chrono;
  // Rounding down, not towards zero, keeps the time of day from going negative for times before
  // 1970.
  const auto seconds = floor<std::chrono::seconds>(file_clock::to_sys(time));
  const auto day = floor<days>(seconds);
  const year_month_day date{day};
  const hh_mm_ss clock{seconds - day};
  // With a four-digit year the text takes 29 characters and the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                kDays[weekday(day).c_encoding()], static_cast<unsigned>(date.day()),
                kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}
