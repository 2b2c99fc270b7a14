/*
 * Turns a signed 64-bit number into its decimal digits, with a minus sign for negatives, widened
 * to UTF-16.
 */
#include "text/decimal_text.h"

#include "text/utf.h"

namespace qelvo::text {

std::u16string DecimalText(std::int64_t value) {
  return FromUtf8(std::to_string(value));
}

}  // namespace qelvo::text
