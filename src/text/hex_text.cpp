/*
 * Writes a 16-bit word as "0x" and four zero-padded upper-case hex digits, seven characters in
 * all.
 */
#include "text/hex_text.h"

#include <cstdio>

namespace qelvo::text {

std::string HexWordText(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
  return text;
}

}  // namespace qelvo::text
