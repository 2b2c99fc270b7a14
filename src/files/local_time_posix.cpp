/*
 * Fills LocalTime from one clock reading, with the offset in minutes.
 */
#include <time.h>

#include "files/local_time.h"

namespace qelvo::files {
namespace {

constexpr long kSecondsPerMinute = 60;

}  // namespace

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  LocalTime local;
  ::localtime_r(&now, &local.fields);
  // tm_gmtoff counts seconds east of UTC, so 3600 gives 60.
  local.utcOffsetMinutes = static_cast<int>(local.fields.tm_gmtoff / kSecondsPerMinute);
  return local;
}

}  // namespace qelvo::files
