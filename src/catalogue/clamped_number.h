#pragma once

#include <cstdint>
#include <string_view>

namespace qelvo::catalogue {

// A number at the start of a text, as the description tables and the parameter pages read
// one: leading blanks skipped, one optional sign, then digits up to the first other character;
// 0 without digits, and a value beyond the signed 32-bit range gives the nearest limit. The
// tables' texts are bytes, the pages' edits UTF-16.
std::int32_t ReadClampedDecimal(std::string_view text);
std::int32_t ReadClampedDecimal(std::u16string_view text);
// The same in base 16, where "0x" after the sign is a prefix when a hex digit follows it.
std::int32_t ReadClampedHex(std::string_view text);
std::int32_t ReadClampedHex(std::u16string_view text);

}  // namespace qelvo::catalogue
