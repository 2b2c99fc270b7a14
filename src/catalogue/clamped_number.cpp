/*
 * Reads the integer at the start of byte or UTF-16 text, in base 10 or 16, and clamps it to the
 * signed 32-bit range. The four public functions only pick a base and pass the text to
 * ReadClamped. ReadClamped skips blanks, takes one sign, skips a hex prefix where one applies,
 * gathers digits through DigitValue up to the first non-digit, and then clamps the result. No
 * input fails: an empty text, a bare sign or a text without digits reads as 0.
 */
#include "catalogue/clamped_number.h"

#include <cstddef>
#include <limits>

namespace qelvo::catalogue {

namespace {

// The six C-locale white-space characters; no character beyond ASCII counts as blank.
template <typename Char>
bool IsBlank(Char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char>
int DigitValue(Char c, int base) {
  // Letters of either case are taken first and then rejected when they are not below the base, so
  // 'a' gives -1 in base 10 and 10 in base 16.
  int value = -1;
  if (c >= '0' && c <= '9')
    value = static_cast<int>(c - '0');
  else if (c >= 'a' && c <= 'f')
    value = static_cast<int>(c - 'a') + 10;
  else if (c >= 'A' && c <= 'F')
    value = static_cast<int>(c - 'A') + 10;
  return value < base ? value : -1;
}

template <typename Char>
std::int32_t ReadClamped(std::basic_string_view<Char> text, int base) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at]))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // "0xg" reads as the 0 alone.
  if (base == 16 && at + 2 < text.size() && text[at] == '0' &&
      (text[at + 1] == 'x' || text[at + 1] == 'X') && DigitValue(text[at + 2], base) >= 0) {
    at += 2;
  }
  // The magnitude saturates, so that a long run of digits ends at the nearest limit.
  constexpr std::uint64_t kSaturated = std::uint64_t{1} << 32;
  std::uint64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at], base);
    if (digit < 0)
      break;
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    // The cap of 2^32 already lies beyond both limits, so it changes no result, and it keeps
    // magnitude * 16 + 15 far inside 64 bits.
    if (magnitude > kSaturated)
      magnitude = kSaturated;
  }
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // "-2147483648" gives a magnitude of 2^31 and lands exactly on kMin; "-2147483649" falls below
  // kMin and becomes kMin.
  if (value > kMax)
    value = kMax;
  if (value < kMin)
    value = kMin;
  return static_cast<std::int32_t>(value);
}

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

}  // namespace

std::int32_t ReadClampedDecimal(std::string_view text) {
  return ReadClamped(text, kDecimal);
}

std::int32_t ReadClampedDecimal(std::u16string_view text) {
  return ReadClamped(text, kDecimal);
}

std::int32_t ReadClampedHex(std::string_view text) {
  return ReadClamped(text, kHexadecimal);
}

std::int32_t ReadClampedHex(std::u16string_view text) {
  return ReadClamped(text, kHexadecimal);
}

}  // namespace qelvo::catalogue
