/*
 * Decides, for a layout and a set of DisplayRules, which text form a value shows in and which
 * bytes of a buffer it takes. FormOf looks only at the layout's kind, code and width. CheckFit
 * tests the bit number, the span of a bytes item, the address, the buffer end and then the width
 * limits, and returns the first misfit it finds. PlaceItem turns a fit into a first byte and a
 * count. Every value function in item_value.cpp gets its bytes through PlaceItem, so these checks
 * bound all of its reads and writes.
 */
#include "catalogue/display_rules.h"

#include <algorithm>

namespace qelvo::catalogue {

namespace {

constexpr std::int32_t kHighestBit = 7;

// The bytes a bytes item spans under the rules; empty for a negative pos they give no meaning.
std::optional<std::int64_t> BytesSpanned(const ItemLayout& layout, const DisplayRules& rules) {
  const std::int64_t width = layout.width();
  // The width is pos + 1, so pos -1 gives 0; this and any lower pos span 0 bytes under the monitor
  // rules and fail under the page rules.
  if (width >= 1)
    return width;
  if (rules.negativePosSpansNoBytes)
    return 0;
  return std::nullopt;
}

// One byte shows the same on the pages and on the monitor.
TextForm ByteForm(DisplayCode code) {
  switch (code) {
    case DisplayCode::Unsigned:
      return TextForm::Decimal;
    case DisplayCode::Signed:
      return TextForm::SignExtended;
    case DisplayCode::Hex:
      return TextForm::Hex;
    case DisplayCode::Chars:
      return TextForm::Characters;
    case DisplayCode::NoFormat:
      break;
  }
  return TextForm::None;
}

TextForm BytesForm(const ItemLayout& layout, const DisplayRules& rules) {
  // A negative width counts as 0, and any width past 4 picks index 4 only to stay inside the
  // tables; showsNumber then drops widths past 4. On the pages, pos 1 (width 2) shows "h" as
  // PaddedHex, while pos 2 (width 3) shows nothing.
  const std::int64_t width = std::max<std::int64_t>(layout.width(), 0);
  const auto widthAt = static_cast<std::size_t>(std::min(width, kMaxNumberBytes));
  const bool showsNumber = width <= kMaxNumberBytes;
  switch (layout.code()) {
    case DisplayCode::Unsigned:
      return showsNumber ? TextForm::Decimal : TextForm::None;
    case DisplayCode::Signed:
      return showsNumber ? rules.signedForms[widthAt] : TextForm::None;
    case DisplayCode::Hex:
      return showsNumber ? rules.hexForms[widthAt] : TextForm::None;
    case DisplayCode::Chars:
      // Characters show at any width; CheckFit alone enforces the length limit.
      return TextForm::Characters;
    case DisplayCode::NoFormat:
      break;
  }
  return TextForm::None;
}

}  // namespace

TextForm FormOf(const ItemLayout& layout, const DisplayRules& rules) {
  switch (layout.kind()) {
    case ItemKind::Byte:
      return ByteForm(layout.code());
    case ItemKind::Bytes:
      return BytesForm(layout, rules);
    case ItemKind::Bit:
    case ItemKind::Other:
      break;
  }
  return TextForm::None;
}

Misfit CheckFit(std::int32_t address, const ItemLayout& layout, std::size_t bufferSize,
                const DisplayRules& rules) {
  std::int64_t bytes = 1;
  switch (layout.kind()) {
    case ItemKind::Bit:
      if (layout.bit() < 0 || layout.bit() > kHighestBit)
        return Misfit::BitOutsideByte;
      break;
    case ItemKind::Byte:
      break;
    case ItemKind::Bytes:
      if (const auto spanned = BytesSpanned(layout, rules))
        bytes = *spanned;
      else
        return Misfit::NegativePos;
      break;
    case ItemKind::Other:
      // Other kinds return before the address is checked, so any address fits for them.
      return Misfit::None;
  }
  // Comparing bytes with size - address, instead of address + bytes with size, keeps the sum from
  // overflowing. In a 10-byte buffer, an item at 8 fits with 2 bytes and is PastEnd with 3.
  const auto size = static_cast<std::int64_t>(bufferSize);
  if (address < 0)
    return Misfit::NegativeAddress;
  // A zero-byte item still names a byte of the buffer.
  if (address >= size || bytes > size - address)
    return Misfit::PastEnd;
  // The width limits come after the buffer check, so a wide item that also runs past the end
  // reports PastEnd. Bytes items with NoFormat have no width limit.
  if (layout.kind() == ItemKind::Bytes) {
    const DisplayCode code = layout.code();
    const bool number =
        code == DisplayCode::Unsigned || code == DisplayCode::Signed || code == DisplayCode::Hex;
    if (number && bytes > kMaxNumberBytes)
      return Misfit::NumberTooWide;
    if (code == DisplayCode::Chars && bytes > kMaxTextChars)
      return Misfit::TextTooLong;
  }
  return Misfit::None;
}

std::optional<ItemPlace> PlaceItem(std::int32_t address, const ItemLayout& layout,
                                   std::size_t bufferSize, const DisplayRules& rules) {
  if (layout.kind() == ItemKind::Other)
    return std::nullopt;
  const Misfit misfit = CheckFit(address, layout, bufferSize, rules);
  // A long text that passes here keeps its full span; CharactersText makes the cut to 19
  // characters.
  const bool cutShort = misfit == Misfit::TextTooLong && rules.longTextCutShort;
  if (misfit != Misfit::None && !cutShort)
    return std::nullopt;
  // BytesSpanned has a value here, because CheckFit returns NegativePos whenever it has none; the
  // address has already been checked as non-negative.
  const std::int64_t bytes = layout.kind() == ItemKind::Bytes ? *BytesSpanned(layout, rules) : 1;
  return ItemPlace{static_cast<std::size_t>(address), static_cast<std::size_t>(bytes)};
}

}  // namespace qelvo::catalogue
