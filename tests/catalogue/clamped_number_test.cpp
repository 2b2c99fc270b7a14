/*
 * Checks how table values are read as 32-bit decimal and hexadecimal numbers: leading whitespace
 * and a sign are taken, reading stops at the first other character, no digits give 0, and values
 * beyond the int32 range clamp to its ends.
 */
#include "catalogue/clamped_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace qelvo::catalogue {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(ReadClampedDecimal, ReadsLeadingDecimalDigitsOfTableValues) {
  struct Case {
    const char* value;
    std::int32_t number;
  };
  // Read as decimal, "0x7FFFFFFF" stops at the x after 0, and "- 5" gives 0 because no digit
  // follows the sign.
  const Case cases[] = {
      {"1200", 1200},
      {" \t 7", 7},
      {"-5", -5},
      {"+3", 3},
      {"0x7FFFFFFF", 0},
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"- 5", 0},
      {"2147483647", kMax},
      {"-2147483648", kMin},
      {"99999999999999999999", kMax},
      {"-99999999999", kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadClampedDecimal(c.value), c.number) << '"' << c.value << '"';
  }
}

TEST(ReadClampedHex, ReadsHexadecimalDigitsOfTableValues) {
  struct Case {
    const char* value;
    std::int32_t number;
  };
  // A leading 0x is skipped; "0xg" has no digit after it and gives 0, while ten F digits clamp to
  // the maximum.
  const Case cases[] = {
      {"7F7F7F", 8355711}, {"0x1f", 31}, {" ff", 255},         {"-a", -10},
      {"zz", 0},           {"0xg", 0},   {"FFFFFFFFFF", kMax}, {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadClampedHex(c.value), c.number) << '"' << c.value << '"';
  }
}

TEST(ReadClampedHex, ConvertsTypedTextLikeTheStandardBase16Conversion) {
  struct Case {
    std::u16string text;
    std::int32_t number;
  };
  // "123456789" read in base 16 exceeds the int32 maximum and clamps to 0x7FFFFFFF; a bare "0x"
  // gives 0.
  const Case cases[] = {
      {u"ff", 255}, {u"0x1F", 31}, {u" -a", -10}, {u"0x", 0},
      {u"0xg", 0},  {u"zz", 0},    {u"1ff", 511}, {u"123456789", 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadClampedHex(c.text), c.number);
  }
}

}  // namespace
}  // namespace qelvo::catalogue
