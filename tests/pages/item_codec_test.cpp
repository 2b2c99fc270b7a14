/*
 * Tests the codec between image bytes and item text. FormatItemValue turns bytes into text
 * according to an item's layout (pro, pos and the sw kind code). ParseItemNumber reads decimal
 * text, and StoreItemNumber, StoreItemHex and StoreItemChars write values back. ReadFlagBit and
 * WriteFlagBit handle single bits. ImageWith builds a 512-byte image filled with 0xFF and places
 * the given bytes at kAt. The store tests put 0x77 bytes at and just past the item, so any write
 * beyond the item shows. Items that run outside the image give no text, read as 0, and are never
 * written.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pages/item_codec.h"

namespace qelvo::pages {
namespace {

using catalogue::ParamItem;
using Bytes = std::vector<std::uint8_t>;

// Every item sits at offset 100 unless a test gives another address.
constexpr int kAt = 100;

// Only address and layout are set; the codec calls here read nothing else.
ParamItem Item(int pro, int pos, const std::u16string& sw, int address = kAt) {
  ParamItem item;
  item.address = address;
  item.layout = catalogue::ItemLayout(pro, pos, sw);
  return item;
}

// A fresh image (all 0xFF) with `bytes` at kAt.
std::array<std::uint8_t, 512> ImageWith(const Bytes& bytes) {
  std::array<std::uint8_t, 512> image;
  image.fill(0xFF);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    image[kAt + i] = bytes[i];
  return image;
}

Bytes BytesAt(const std::array<std::uint8_t, 512>& image, std::size_t count) {
  return Bytes(image.begin() + kAt, image.begin() + kAt + count);
}

TEST(FormatItemValue, ShowsTheBytesByKindAndCode) {
  struct Case {
    int pro;
    // pro 1 reads one byte; pro 2 reads pos + 1 bytes, high byte first, so pos 1 gives two bytes
    // and pos 3 gives four.
    int pos;
    // "uo" prints unsigned up to three bytes, but four 0xFF bytes print -1. "so" sign-extends from
    // the item width (0xFFFE and 0xFFFFFE both give -2), yet a one-byte pro 2 item prints 254. "h"
    // gives two lower-case digits per byte. "a" stops at the first zero byte and maps each byte to
    // the same code point, so 0xE9 gives é.
    std::u16string sw;
    Bytes bytes;
    std::optional<std::u16string> text;
  };
  // Empty byte lists leave the item at the image's 0xFF fill. Hex with pro 2 and pos 0 or 2,
  // unknown codes such as "UO" or "x", and pro 0 or 3 give no text.
  const Case cases[] = {
      // A fresh image.
      {1, 0, u"uo", {}, u"255"},
      {2, 1, u"uo", {}, u"65535"},
      {2, 3, u"uo", {}, u"-1"},
      {2, 3, u"h", {}, u"ffffffff"},
      {1, 0, u"so", {}, u"-1"},
      {1, 0, u"h", {0x0A}, u"a"},
      {1, 0, u"a", {0x41}, u"A"},
      {1, 0, u"a", {0xE9}, u"\u00E9"},
      {1, 0, u"a", {0x00}, u""},
      {2, 1, u"uo", {0x12, 0x34}, u"4660"},
      {2, 1, u"so", {0x12, 0x34}, u"4660"},
      {2, 1, u"h", {0x12, 0x34}, u"1234"},
      {2, 1, u"uo", {0x80, 0x00}, u"32768"},
      {2, 1, u"so", {0x80, 0x00}, u"-32768"},
      {2, 1, u"h", {0x80, 0x00}, u"8000"},
      {2, 1, u"uo", {0x01, 0xF4}, u"500"},
      {2, 1, u"h", {0x01, 0x0A}, u"010a"},
      {2, 3, u"uo", {0x80, 0x00, 0x00, 0x00}, u"-2147483648"},
      {2, 3, u"h", {0x00, 0x01, 0x02, 0x0A}, u"0001020a"},
      {2, 1, u"so", {0xFF, 0xFE}, u"-2"},
      {2, 2, u"so", {0xFF, 0xFF, 0xFE}, u"-2"},
      {2, 2, u"uo", {0xFF, 0xFF, 0xFE}, u"16777214"},
      {2, 0, u"so", {0xFE}, u"254"},
      {2, 3, u"a", {0x41, 0x42, 0x00, 0x43}, u"AB"},
      {2, 3, u"a", {0x57, 0x58, 0x59, 0x5A}, u"WXYZ"},
      // No format.
      {2, 0, u"h", {0x12}, std::nullopt},
      {2, 2, u"h", {0x12, 0x34, 0x56}, std::nullopt},
      {1, 0, u"UO", {0x12}, std::nullopt},
      {2, 1, u"x", {0x12, 0x34}, std::nullopt},
      {0, 3, u"uo", {0x08}, std::nullopt},
      {3, 0, u"uo", {0x12}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto image = ImageWith(c.bytes);
    EXPECT_EQ(FormatItemValue(image, Item(c.pro, c.pos, c.sw)), c.text)
        << "pro " << c.pro << " pos " << c.pos << " bytes " << c.bytes.size();
  }
}

TEST(FormatItemValue, GivesNoTextForItemsOutsideTheImage) {
  // Each item starts outside 0..511, runs past byte 511 (511 + 2 bytes, 509 + 4 bytes), or has a
  // pos not accepted for its kind: -1 or 4 for a number, 19 for text.
  const std::array<std::uint8_t, 512> image{};
  const ParamItem cases[] = {
      Item(1, 0, u"uo", 512), Item(1, 0, u"uo", -1), Item(2, 1, u"uo", 511), Item(2, -1, u"uo", 10),
      Item(2, 4, u"uo", 10),  Item(2, 19, u"a", 10), Item(2, 3, u"h", 509),
  };
  for (const ParamItem& item : cases) {
    EXPECT_EQ(FormatItemValue(image, item), std::nullopt)
        << item.address << "/" << item.layout.pos();
    // Such items read as 0 rather than failing.
    EXPECT_EQ(ReadItemNumber(image, item), 0);
  }
}

TEST(ParseItemNumber, ReadsLeadingDecimalDigits) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::u16string text;
    std::int32_t number;
  };
  // Parsing skips leading whitespace, takes at most one sign, then ASCII digits up to the first
  // other character. It clamps at the int32 limits, so "-2147483649" gives kMin. A full-width
  // digit counts as no digit.
  const Case cases[] = {
      {u"42", 42},
      {u" 12abc", 12},
      {u"abc", 0},
      {u"", 0},
      {u"-5", -5},
      {u"+7", 7},
      {u"\t\r\n 9", 9},
      {u"--1", 0},
      {u"- 1", 0},
      {u"99999999999999", kMax},
      {u"-2147483648", kMin},
      {u"-2147483649", kMin},
      {u"\uFF11", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseItemNumber(c.text), c.number);
  }
}

TEST(StoreItemNumber, StoresTheLowBytesMostSignificantFirst) {
  struct Case {
    int pro;
    int pos;
    std::int32_t number;
    Bytes bytes;
  };
  // The low item-width bytes of the two's-complement value are stored. 65537 is 0x00010001, so two
  // bytes give 00 01; 300 is 0x12C, so one byte gives 0x2C. The trailing 0x77 must survive.
  const Case cases[] = {
      {2, 1, -1, {0xFF, 0xFF, 0x77}},
      {2, 1, 65537, {0x00, 0x01, 0x77}},
      {2, 1, -2, {0xFF, 0xFE, 0x77}},
      {2, 3, 0x01020304, {0x01, 0x02, 0x03, 0x04, 0x77}},
      {2, 2, -2, {0xFF, 0xFF, 0xFE, 0x77}},
      {2, 0, 0x1234, {0x34, 0x77}},
      {1, 0, 300, {0x2C, 0x77}},
      {1, 0, -1, {0xFF, 0x77}},
  };
  for (const Case& c : cases) {
    auto image = ImageWith(Bytes(c.bytes.size(), 0x77));
    StoreItemNumber(image, Item(c.pro, c.pos, u"uo"), c.number);
    EXPECT_EQ(BytesAt(image, c.bytes.size()), c.bytes) << c.number;
  }
}

TEST(StoreItemHex, StoresPairsOfCharactersFromTheLowestOffset) {
  struct Case {
    int pos;
    std::u16string text;
    Bytes bytes;
  };
  // Each pair of characters fills one byte, starting at the item's first offset. Letters of either
  // case count as hex digits, and "zz" gives 0. A short text leaves the remaining bytes 0, and an
  // odd last character becomes a byte on its own: "abc" gives AB 0C.
  const Case cases[] = {
      {1, u"ABCDEF", {0xAB, 0xCD, 0x77}},
      {1, u"zz12", {0x00, 0x12, 0x77}},
      {1, u"1f", {0x1F, 0x00, 0x77}},
      {1, u"010a", {0x01, 0x0A, 0x77}},
      {3, u"0001020a", {0x00, 0x01, 0x02, 0x0A, 0x77}},
      {3, u"abc", {0xAB, 0x0C, 0x00, 0x00, 0x77}},
      {1, u" f-1", {0x0F, 0xFF, 0x77}},
      {1, u"0x+F", {0x00, 0x0F, 0x77}},
      {1, u"", {0x00, 0x00, 0x77}},
  };
  for (const Case& c : cases) {
    auto image = ImageWith(Bytes(c.bytes.size(), 0x77));
    StoreItemHex(image, Item(2, c.pos, u"h"), c.text);
    EXPECT_EQ(BytesAt(image, c.bytes.size()), c.bytes);
  }
}

TEST(StoreItemChars, EndsTheTextWithZeroAndKeepsWhatFollows) {
  struct Case {
    std::u16string text;
    Bytes bytes;
  };
  // Each character keeps only its low byte, so U+0141 gives 0x41. A text shorter than the four
  // bytes gets a zero after it, and the item bytes past that zero stay as they were. A text of
  // four or more characters fills all four bytes with no zero, and the rest is dropped.
  const Case cases[] = {
      {u"XY", {0x58, 0x59, 0x00, 0x77, 0x77}},           {u"WXY", {0x57, 0x58, 0x59, 0x00, 0x77}},
      {u"WXYZQ", {0x57, 0x58, 0x59, 0x5A, 0x77}},        {u"", {0x00, 0x77, 0x77, 0x77, 0x77}},
      {u"\u0141\u00E9", {0x41, 0xE9, 0x00, 0x77, 0x77}},
  };
  for (const Case& c : cases) {
    auto image = ImageWith(Bytes(5, 0x77));
    StoreItemChars(image, Item(2, 3, u"a"), c.text);
    EXPECT_EQ(BytesAt(image, 5), c.bytes);
  }
}

// With pro 0 the item is one bit of the byte at its address, and pos is the bit number.
TEST(FlagBits, ChangeOnlyTheirOwnBit) {
  auto image = ImageWith({0x01, 0x55});
  const ParamItem bit7 = Item(0, 7, u"uo");
  const ParamItem bit0 = Item(0, 0, u"uo");
  EXPECT_EQ(ReadFlagBit(image, bit0), 1);
  EXPECT_EQ(ReadFlagBit(image, bit7), 0);
  WriteFlagBit(image, bit7, 1);
  // 0x01 with bit 7 set gives 0x81, while the next byte stays 0x55.
  EXPECT_EQ(image[kAt], 0x81);
  WriteFlagBit(image, bit0, 0);
  EXPECT_EQ(image[kAt], 0x80);
  EXPECT_EQ(ReadFlagBit(image, bit7), 1);
  EXPECT_EQ(image[kAt + 1], 0x55);

  // Bit 8 and address 512 are outside the item's byte or the image, so these writes leave both
  // bytes as they were.
  WriteFlagBit(image, Item(0, 8, u"uo"), 1);
  WriteFlagBit(image, Item(0, 0, u"uo", 512), 1);
  EXPECT_EQ(BytesAt(image, 2), (Bytes{0x80, 0x55}));
}

TEST(StoreOperations, TouchNothingOutsideTheItem) {
  // All three stores are tried on every item, whatever its kind code, and none may change a byte.
  const ParamItem outside[] = {
      Item(1, 0, u"uo", 512), Item(2, 1, u"uo", 511), Item(2, 3, u"h", 510), Item(2, 19, u"a", 0),
      Item(2, 7, u"uo", 0),   Item(2, -1, u"a", 0),   Item(5, 0, u"uo", 0),
  };
  for (const ParamItem& item : outside) {
    std::array<std::uint8_t, 512> image;
    image.fill(0x77);
    const auto before = image;
    StoreItemNumber(image, item, 0);
    StoreItemHex(image, item, u"00000000");
    StoreItemChars(image, item, u"");
    EXPECT_EQ(image, before) << item.address << "/" << item.layout.pos();
  }
}

}  // namespace
}  // namespace qelvo::pages
