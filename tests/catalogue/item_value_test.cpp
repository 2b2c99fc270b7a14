/*
 * Checks how a row's pro, pos and sw become an ItemLayout, and how ItemText turns bytes of a
 * buffer into text under the page rules and under the monitor rules. The layout cases cover each
 * kind, each display code and widths at the edges of pos; the text cases list every point where
 * the two rule sets part.
 */
#include "catalogue/item_value.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/display_rules.h"
#include "catalogue/item_layout.h"

namespace qelvo::catalogue {
namespace {

TEST(ItemLayout, ReadsKindCodeAndWidthFromTheRow) {
  struct Case {
    std::int32_t pro;
    std::int32_t pos;
    std::u16string sw;
    ItemKind kind;
    DisplayCode code;
    std::int64_t width;
  };
  // Width is 1 for Bit and Byte, pos + 1 for Bytes and 0 for Other. It is counted in 64 bits, so
  // pos 2147483647 gives 2147483648 and pos -9 gives -8. The sw text must match exactly, so upper
  // case, a trailing space or an empty string give NoFormat.
  const Case cases[] = {
      {0, 5, u"uo", ItemKind::Bit, DisplayCode::Unsigned, 1},
      {1, 7, u"so", ItemKind::Byte, DisplayCode::Signed, 1},
      {2, 3, u"h", ItemKind::Bytes, DisplayCode::Hex, 4},
      {2, 18, u"a", ItemKind::Bytes, DisplayCode::Chars, 19},
      {2, -1, u"uo", ItemKind::Bytes, DisplayCode::Unsigned, 0},
      {2, -9, u"uo", ItemKind::Bytes, DisplayCode::Unsigned, -8},
      {2, 2147483647, u"a", ItemKind::Bytes, DisplayCode::Chars, 2147483648},
      {3, 0, u"uo", ItemKind::Other, DisplayCode::Unsigned, 0},
      {-1, 0, u"uo", ItemKind::Other, DisplayCode::Unsigned, 0},
      {1, 0, u"UO", ItemKind::Byte, DisplayCode::NoFormat, 1},
      {1, 0, u"uo ", ItemKind::Byte, DisplayCode::NoFormat, 1},
      {1, 0, u"", ItemKind::Byte, DisplayCode::NoFormat, 1},
  };
  for (const Case& c : cases) {
    const ItemLayout layout(c.pro, c.pos, c.sw);
    EXPECT_EQ(layout.kind(), c.kind) << c.pro;
    EXPECT_EQ(layout.code(), c.code) << c.pro << " " << std::string(c.sw.begin(), c.sw.end());
    EXPECT_EQ(layout.width(), c.width) << c.pro << " " << c.pos;
    // The row as the table wrote it stays for listings.
    EXPECT_EQ(layout.pro(), c.pro);
    EXPECT_EQ(layout.pos(), c.pos);
    EXPECT_EQ(layout.sw(), c.sw);
  }
}

// Every point where the parameter pages and the monitor show the same bytes differently.
TEST(ItemText, ThePagesAndTheMonitorShowTheSameBytesByTheirOwnRules) {
  struct Case {
    const char* what;
    ItemLayout layout;
    std::vector<std::uint8_t> bytes;  // from offset 0
    std::optional<std::u16string> page;
    std::optional<std::u16string> monitor;
  };
  // Bytes read most significant first: 80 00 00 00 is 0x80000000, shown as -2147483648 on a page
  // and 2147483648 on the monitor. A nullopt means that side gives no text, e.g. the monitor for
  // so on one byte, or the page for 23 characters, which the monitor cuts to 19.
  const Case cases[] = {
      {"four uo bytes", {2, 3, u"uo"}, {0x80, 0, 0, 0}, u"-2147483648", u"2147483648"},
      {"so on one byte of a bytes item", {2, 0, u"so"}, {0xFE}, u"254", std::nullopt},
      {"so on three bytes", {2, 2, u"so"}, {0xFF, 0xFF, 0xFE}, u"-2", std::nullopt},
      {"so on two bytes", {2, 1, u"so"}, {0xFF, 0xFE}, u"-2", u"-2"},
      {"h on two bytes: the fault word", {2, 1, u"h"}, {0x01, 0x0A}, u"010a", std::nullopt},
      {"h on one byte", {1, 0, u"h"}, {0x0A}, u"a", u"a"},
      {"negative pos", {2, -1, u"uo"}, {}, std::nullopt, u"0"},
      {"more than 19 characters",
       {2, 22, u"a"},
       std::vector<std::uint8_t>(23, 'x'),
       std::nullopt,
       std::u16string(19, u'x')},
  };
  for (const Case& c : cases) {
    // Zero-filled, so any byte past the case's own reads as 0.
    std::array<std::uint8_t, 48> buffer{};
    std::copy(c.bytes.begin(), c.bytes.end(), buffer.begin());
    EXPECT_EQ(ItemText(buffer, 0, c.layout, kPageRules), c.page) << c.what;
    EXPECT_EQ(ItemText(buffer, 0, c.layout, kMonitorRules), c.monitor) << c.what;
  }
}

}  // namespace
}  // namespace qelvo::catalogue
