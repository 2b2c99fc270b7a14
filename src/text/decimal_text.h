#pragma once

#include <cstdint>
#include <string>

namespace qelvo::text {

// "-1200": a whole number in decimal digits, as the edits and the lists show one.
std::u16string DecimalText(std::int64_t value);

}  // namespace qelvo::text
