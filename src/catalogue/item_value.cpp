/*
 * Reads and writes item values in a byte buffer. Each function gets the item's bytes from
 * ItemBytes, which asks PlaceItem for the span, so an item that does not fit yields nothing and
 * stores nothing. The readers turn the span into a big-endian number, a sign-extended number, hex
 * text or characters, as FormOf decides. The writers put a bit, a number's low bytes, hex pairs or
 * characters back into the same span.
 */
#include "catalogue/item_value.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/clamped_number.h"
#include "text/decimal_text.h"
#include "text/utf.h"

namespace qelvo::catalogue {

namespace {

constexpr unsigned kBitsPerByte = 8;
constexpr int kHexDigitsPerByte = 2;
constexpr std::uint32_t kByteMask = 0xFF;

template <typename Byte>
std::optional<std::span<Byte>> ItemBytes(std::span<Byte> buffer, std::int32_t address,
                                         const ItemLayout& layout, const DisplayRules& rules) {
  const std::optional<ItemPlace> place = PlaceItem(address, layout, buffer.size(), rules);
  if (!place)
    return std::nullopt;
  return buffer.subspan(place->first, place->count);
}

// The bytes of a byte or bytes item that holds a number: at most four.
std::optional<std::span<const std::uint8_t>> NumberBytes(std::span<const std::uint8_t> buffer,
                                                         std::int32_t address,
                                                         const ItemLayout& layout,
                                                         const DisplayRules& rules) {
  const ItemKind kind = layout.kind();
  if (kind != ItemKind::Byte && kind != ItemKind::Bytes)
    return std::nullopt;
  const auto bytes = ItemBytes(buffer, address, layout, rules);
  // PlaceItem already limits number codes to 4 bytes; this check also drops the wider spans it
  // allows for "a" and NoFormat. So a 2-byte "a" item still gives a number, but a 5-byte one does
  // not.
  if (!bytes || bytes->size() > static_cast<std::size_t>(kMaxNumberBytes))
    return std::nullopt;
  return bytes;
}

std::uint32_t BigEndianValue(std::span<const std::uint8_t> bytes) {
  // Bytes 01 02 give 258; an empty span, a monitor item of no bytes, gives 0.
  std::uint32_t value = 0;
  for (const std::uint8_t byte : bytes)
    value = (value << kBitsPerByte) | byte;
  return value;
}

std::int64_t SignExtended(std::uint32_t value, std::size_t bytes) {
  const auto bits = static_cast<unsigned>(kBitsPerByte * bytes);
  if (bits == 0)
    return value;
  const std::int64_t signBit = std::int64_t{1} << (bits - 1);
  const std::int64_t magnitude = value;
  // Subtracting twice the sign bit maps the top half of the range to negatives: the single byte FF
  // gives 255 - 256 = -1, and 80 00 00 00 gives -2^31.
  return (magnitude & signBit) != 0 ? magnitude - 2 * signBit : magnitude;
}

std::u16string HexText(std::uint32_t value, int digits) {
  char text[16];
  // A width of 0 adds no padding, so 0x0A shows as "a", while a width of 4 for a two-byte item
  // gives "000a". Eight digits and the terminator fit in 16 chars.
  std::snprintf(text, sizeof text, "%0*x", digits, static_cast<unsigned>(value));
  return text::FromUtf8(text);
}

// Each byte one character of the same code; a zero byte ends the text.
std::u16string CharactersText(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  // The limit of 19 bytes is what cuts a long monitor text short, since PlaceItem hands over the
  // full span.
  for (const std::uint8_t byte : bytes.first(std::min(bytes.size(), std::size_t{kMaxTextChars}))) {
    if (byte == 0)
      break;
    text.push_back(static_cast<char16_t>(byte));
  }
  return text;
}

}  // namespace

std::optional<std::int64_t> ItemNumber(std::span<const std::uint8_t> buffer, std::int32_t address,
                                       const ItemLayout& layout, const DisplayRules& rules) {
  const auto bytes = NumberBytes(buffer, address, layout, rules);
  if (!bytes)
    return std::nullopt;
  const std::uint32_t value = BigEndianValue(*bytes);
  // The sign comes from the layout's form, so a 1-byte bytes "so" item reads unsigned under both
  // rule sets: the pages give Decimal and the monitor gives None.
  if (FormOf(layout, rules) == TextForm::SignExtended)
    return SignExtended(value, bytes->size());
  return value;
}

std::optional<std::u16string> ItemText(std::span<const std::uint8_t> buffer, std::int32_t address,
                                       const ItemLayout& layout, const DisplayRules& rules) {
  const TextForm form = FormOf(layout, rules);
  const auto bytes = ItemBytes(buffer, address, layout, rules);
  if (!bytes)
    return std::nullopt;
  switch (form) {
    case TextForm::None:
      break;
    case TextForm::Decimal:
    case TextForm::SignExtended: {
      const std::optional<std::int64_t> number = ItemNumber(buffer, address, layout, rules);
      if (!number)
        break;
      // On the pages the value is cut to 32 bits before formatting, which changes only four-byte
      // values of 2^31 and above.
      return text::DecimalText(rules.numbersAre32BitSigned ? static_cast<std::int32_t>(*number)
                                                           : *number);
    }
    case TextForm::Hex:
      return HexText(BigEndianValue(*bytes), 0);
    case TextForm::PaddedHex:
      return HexText(BigEndianValue(*bytes), kHexDigitsPerByte * static_cast<int>(bytes->size()));
    case TextForm::Characters:
      return CharactersText(*bytes);
  }
  return std::nullopt;
}

std::optional<int> ItemBit(std::span<const std::uint8_t> buffer, std::int32_t address,
                           const ItemLayout& layout, const DisplayRules& rules) {
  if (layout.kind() != ItemKind::Bit)
    return std::nullopt;
  const auto bytes = ItemBytes(buffer, address, layout, rules);
  if (!bytes)
    return std::nullopt;
  // CheckFit has kept the bit number in 0..7, so the shift stays inside the byte.
  return ((*bytes)[0] >> layout.bit()) & 1;
}

void StoreBit(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
              const DisplayRules& rules, int bit) {
  if (layout.kind() != ItemKind::Bit)
    return;
  const auto bytes = ItemBytes(buffer, address, layout, rules);
  if (!bytes)
    return;
  const auto mask = static_cast<std::uint8_t>(1u << layout.bit());
  if (bit != 0)
    (*bytes)[0] |= mask;
  else
    (*bytes)[0] &= static_cast<std::uint8_t>(~mask);
}

void StoreNumber(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
                 const DisplayRules& rules, std::int32_t number) {
  const ItemKind kind = layout.kind();
  if (kind != ItemKind::Byte && kind != ItemKind::Bytes)
    return;
  const auto bytes = ItemBytes(buffer, address, layout, rules);
  if (!bytes || bytes->size() > static_cast<std::size_t>(kMaxNumberBytes))
    return;
  auto pattern = static_cast<std::uint32_t>(number);
  // Writing from the last byte backward puts the low byte at the highest offset: 0x1234 in a
  // two-byte item stores 12 34, and 0x12345 keeps only 23 45.
  for (auto byte = bytes->rbegin(); byte != bytes->rend(); ++byte) {
    *byte = static_cast<std::uint8_t>(pattern & kByteMask);
    pattern >>= kBitsPerByte;
  }
}

void StoreHex(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
              const DisplayRules& rules, std::u16string_view text) {
  if (layout.kind() != ItemKind::Bytes)
    return;
  const auto bytes = ItemBytes(buffer, address, layout, rules);
  if (!bytes || bytes->size() > static_cast<std::size_t>(kMaxNumberBytes))
    return;
  // Only the kind is checked, not the code. Text "1a2" on two bytes stores 1A 02. A pair past the
  // text reads as empty and stores 0, and "-1" clamps to -1 and stores FF.
  for (std::size_t k = 0; k < bytes->size(); ++k) {
    const std::size_t at = kHexDigitsPerByte * k;
    const std::u16string_view pair =
        at < text.size() ? text.substr(at, kHexDigitsPerByte) : std::u16string_view();
    (*bytes)[k] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(ReadClampedHex(pair)) & kByteMask);
  }
}

void StoreChars(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
                const DisplayRules& rules, std::u16string_view text) {
  if (layout.kind() != ItemKind::Bytes)
    return;
  const auto bytes = ItemBytes(buffer, address, layout, rules);
  if (!bytes)
    return;
  // Letting k reach text.size() gives one byte past the text its 0. "ab" in a 5-byte item stores
  // 61 62 00 and leaves the last two bytes as they were. A text as long as the item or longer
  // stores no 0, and an empty text stores only a 0 in the first byte.
  for (std::size_t k = 0; k < bytes->size() && k <= text.size(); ++k)
    (*bytes)[k] = k < text.size() ? static_cast<std::uint8_t>(text[k] & kByteMask) : 0;
}

}  // namespace qelvo::catalogue
