/*
 * Checks MakeTickStamp: isoTime is the given system_clock time in UTC with three millisecond
 * digits and a trailing Z, and msSinceStart is the given duration unchanged. The cases are the
 * epoch, a leap day and one millisecond before the epoch.
 */
#include "monitor/tick_stamp.h"

#include <gtest/gtest.h>

namespace qelvo::monitor {
namespace {

using std::chrono::milliseconds;

TEST(TickStamp, IsTheUtcTimeToTheMillisecondAndTheTimeSinceStart) {
  struct Case {
    long long msSinceEpoch;
    const char* isoTime;
  };
  const Case cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1'796'895'900'250, "2026-12-10T09:45:00.250Z"},
      {951'825'600'999, "2000-02-29T12:00:00.999Z"},  // a leap day
      // Before 1970 the milliseconds still count up within their second.
      {-1, "1969-12-31T23:59:59.999Z"},
  };
  for (const Case& c : cases) {
    const TickStamp stamp = MakeTickStamp(
        std::chrono::system_clock::time_point(milliseconds(c.msSinceEpoch)), milliseconds(1234));
    EXPECT_EQ(stamp.isoTime, c.isoTime) << c.msSinceEpoch;
    EXPECT_EQ(stamp.msSinceStart, 1234);
  }
}

}  // namespace
}  // namespace qelvo::monitor
