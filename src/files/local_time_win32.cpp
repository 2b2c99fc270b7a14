#include <time.h>

#include "files/local_time.h"

namespace qelvo::files {
namespace {

constexpr long long kSecondsPerMinute = 60;

}  // namespace

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  LocalTime local;
  ::localtime_s(&local.fields, &now);
  // The local fields read as UTC lie ahead of now by the offset, summer time included.
  std::tm fields = local.fields;
  const long long asUtc = ::_mkgmtime(&fields);
  local.utcOffsetMinutes = static_cast<int>((asUtc - now) / kSecondsPerMinute);
  return local;
}

}  // namespace qelvo::files
