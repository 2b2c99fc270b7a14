#pragma once

#include <ctime>

namespace qelvo::files {

// The local time, as the system's time zone gives it, with its offset from UTC.
struct LocalTime {
  std::tm fields{};
  int utcOffsetMinutes = 0;  // +60 in Central Europe in winter
};

// Now: localtime_r on POSIX (local_time_posix.cpp), localtime_s on Windows
// (local_time_win32.cpp).
LocalTime LocalTimeNow();

}  // namespace qelvo::files
