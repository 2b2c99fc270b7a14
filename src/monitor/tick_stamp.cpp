/*
 * Turns a wall-clock time into ISO-8601 UTC text with milliseconds, and the time since the monitor
 * started into whole milliseconds.
 */
#include "monitor/tick_stamp.h"

#include <cstdio>

namespace qelvo::monitor {

TickStamp MakeTickStamp(std::chrono::system_clock::time_point now,
                        std::chrono::steady_clock::duration sinceStart) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // Rounded down, so that a time before 1970 still has milliseconds 0..999.
  const auto stamp = std::chrono::floor<milliseconds>(now);
  // Splits the time into day and time of day: 1970-01-01 00:00:01.500 floors to day 0 and leaves
  // 1.5 s, which prints as 00:00:01.500.
  const auto day = std::chrono::floor<std::chrono::days>(stamp);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(stamp - day);
  char text[96];  // room for any int the fields could hold
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<int>(time.subseconds().count()));
  // duration_cast truncates toward zero, so 1999.9 ms since the start gives 1999.
  return {text, duration_cast<milliseconds>(sinceStart).count()};
}

}  // namespace qelvo::monitor
