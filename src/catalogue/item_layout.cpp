/*
 * Decodes a row's pro and sw once into an ItemKind and a DisplayCode, and derives the value's byte
 * width from the kind and pos.
 */
#include "catalogue/item_layout.h"

#include <string_view>
#include <utility>

namespace qelvo::catalogue {

namespace {

ItemKind KindOf(std::int32_t pro) {
  switch (pro) {
    case 0:
      return ItemKind::Bit;
    case 1:
      return ItemKind::Byte;
    case 2:
      return ItemKind::Bytes;
    default:
      return ItemKind::Other;
  }
}

DisplayCode CodeOf(std::u16string_view sw) {
  if (sw == u"uo")
    return DisplayCode::Unsigned;
  if (sw == u"so")
    return DisplayCode::Signed;
  if (sw == u"h")
    return DisplayCode::Hex;
  if (sw == u"a")
    return DisplayCode::Chars;
  return DisplayCode::NoFormat;
}

}  // namespace

// code_ is read from the member sw_, which is declared and so initialised before it, and not from
// the moved-from parameter.
ItemLayout::ItemLayout(std::int32_t pro, std::int32_t pos, std::u16string sw)
    : pro_(pro), pos_(pos), sw_(std::move(sw)), kind_(KindOf(pro)), code_(CodeOf(sw_)) {}

std::int64_t ItemLayout::width() const {
  switch (kind_) {
    case ItemKind::Bit:
    case ItemKind::Byte:
      return 1;
    case ItemKind::Bytes:
      // pos is widened before the add, so pos INT32_MAX gives 2^31 instead of overflowing.
      return std::int64_t{pos_} + 1;
    case ItemKind::Other:
      break;
  }
  return 0;
}

}  // namespace qelvo::catalogue
