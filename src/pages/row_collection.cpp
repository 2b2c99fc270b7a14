/*
 * Reads a page edit's text back into a parameter item's bytes, choosing the parse by the item's
 * kind and display code. For a range-checked item, a value outside its limits is refused before
 * anything is stored. Single-byte items take decimal, hex or a character and keep only the low
 * byte. Multi-byte items take decimal with a signed or unsigned limit check, or take hex and
 * characters without one. HelpText and RangeMessage build the tip and warning texts around the
 * same limits.
 */
#include "pages/row_collection.h"

#include <cstdint>
#include <string>

#include "catalogue/clamped_number.h"
#include "text/decimal_text.h"

namespace qelvo::pages {

namespace {

using catalogue::DisplayCode;
using catalogue::ItemKind;
using catalogue::ParamItem;

constexpr std::int32_t kByteMask = 0xFF;

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// An optional sign and at least one digit, with nothing but blanks around them.
bool IsWholeDecimal(std::u16string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at]))
    ++at;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
    ++at;
  const std::size_t digitsAt = at;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
    ++at;
  if (at == digitsAt)
    return false;
  while (at < text.size() && IsBlank(text[at]))
    ++at;
  return at == text.size();
}

bool InSignedRange(std::int32_t value, const ParamItem& item) {
  return value >= item.rangeL && value <= item.rangeH;
}

bool InUnsignedRange(std::int32_t value, const ParamItem& item) {
  // Both sides are compared as unsigned 32-bit values: a typed -1 becomes 4294967295, so it fails
  // a 0..65535 limit.
  const auto v = static_cast<std::uint32_t>(value);
  return v >= static_cast<std::uint32_t>(item.rangeL) &&
         v <= static_cast<std::uint32_t>(item.rangeH);
}

// A one-byte row is checked on the value as typed, so 300 does not slip into 20..100 as 44.
// A code without a format reads its text like "uo".
CollectOutcome CollectByte(Image image, const ParamItem& item, std::u16string_view text) {
  const bool checked = item.rangeChecked();
  std::int32_t value = 0;
  if (item.layout.code() == DisplayCode::Chars) {
    // Only the first code unit counts, cut to its low byte; an empty text stores 0.
    value = text.empty() ? 0 : (text.front() & kByteMask);
  } else if (item.layout.code() == DisplayCode::Hex) {
    value = catalogue::ReadClampedHex(text);
  } else {
    if (checked && !IsWholeDecimal(text))
      return CollectOutcome::Refused;
    value = ParseItemNumber(text);
  }
  // The check runs before masking; when unchecked, 300 is stored as 300 & 0xFF = 44.
  if (checked && !InSignedRange(value, item))
    return CollectOutcome::Refused;
  StoreItemNumber(image, item, value & kByteMask);
  return CollectOutcome::Stored;
}

// A code without a format stores nothing.
CollectOutcome CollectBytes(Image image, const ParamItem& item, std::u16string_view text) {
  const bool checked = item.rangeChecked();
  switch (item.layout.code()) {
    case DisplayCode::Unsigned:
    case DisplayCode::Signed: {
      if (checked && !IsWholeDecimal(text))
        return CollectOutcome::Refused;
      const std::int32_t value = ParseItemNumber(text);
      if (checked) {
        const bool inRange = item.layout.code() == DisplayCode::Unsigned
                                 ? InUnsignedRange(value, item)
                                 : InSignedRange(value, item);
        if (!inRange)
          return CollectOutcome::Refused;
      }
      StoreItemNumber(image, item, value);
      return CollectOutcome::Stored;
    }
    // Hex and character texts are stored without any range check.
    case DisplayCode::Hex:
      StoreItemHex(image, item, text);
      return CollectOutcome::Stored;
    case DisplayCode::Chars:
      StoreItemChars(image, item, text);
      return CollectOutcome::Stored;
    case DisplayCode::NoFormat:
      break;
  }
  return CollectOutcome::NothingStored;
}

std::u16string RangeText(const ParamItem& item) {
  return text::DecimalText(item.rangeL) + u"~" + text::DecimalText(item.rangeH);
}

}  // namespace

CollectOutcome CollectRow(Image image, const ParamItem& item, std::u16string_view text) {
  // A row the table validation would refuse is left alone rather than half stored.
  if (!ItemLiesInImage(item))
    return CollectOutcome::NothingStored;
  // Bit items are written by the Vehicle page's flag boxes, not here, so the Bit and Other kinds
  // store nothing.
  switch (item.layout.kind()) {
    case ItemKind::Byte:
      return CollectByte(image, item, text);
    case ItemKind::Bytes:
      return CollectBytes(image, item, text);
    case ItemKind::Bit:
    case ItemKind::Other:
      break;
  }
  return CollectOutcome::NothingStored;
}

std::u16string HelpText(const ParamItem& item) {
  return item.tips + u" Range:" + RangeText(item);
}

std::u16string RangeMessage(const ParamItem& item) {
  return u"Param:" + item.name + u"\nThe range should be between " + RangeText(item);
}

}  // namespace qelvo::pages
