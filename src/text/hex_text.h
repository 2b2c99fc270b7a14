#pragma once

#include <cstdint>
#include <string>

namespace qelvo::text {

// "0x0109": a 16-bit word as the controller's versions are written, four upper-case hex digits.
std::string HexWordText(std::uint16_t value);

}  // namespace qelvo::text
