#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/display_rules.h"
#include "catalogue/item_layout.h"

// An item's value in its buffer (the calibration image or the monitor buffer): its bytes to
// text, and a number, hex text or characters back into its bytes. An item that does not fit
// the buffer under the rules gives no text or number and stores nothing; nothing outside the
// item's bytes, or the item's bit, is read or changed.
namespace qelvo::catalogue {

// The text the item shows, or nothing when its form is none (FormOf).
std::optional<std::u16string> ItemText(std::span<const std::uint8_t> buffer, std::int32_t address,
                                       const ItemLayout& layout, const DisplayRules& rules);

// The number a byte or bytes item of at most four bytes holds, most significant byte first:
// sign-extended where its form is SignExtended, unsigned otherwise. Empty for any other item.
std::optional<std::int64_t> ItemNumber(std::span<const std::uint8_t> buffer, std::int32_t address,
                                       const ItemLayout& layout, const DisplayRules& rules);

// A bit item's bit, 0 or 1; empty for any other item.
std::optional<int> ItemBit(std::span<const std::uint8_t> buffer, std::int32_t address,
                           const ItemLayout& layout, const DisplayRules& rules);
// Sets (bit 1) or clears (bit 0) a bit item's bit.
void StoreBit(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
              const DisplayRules& rules, int bit);

// The low byte of the number into a byte item; the low bytes, most significant first, into a
// bytes item of at most four bytes (so a negative number stores its two's complement).
void StoreNumber(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
                 const DisplayRules& rules, std::int32_t number);
// Two characters of hex text per byte of a bytes item of at most four bytes, the first pair to
// the lowest offset, each pair read by ReadClampedHex.
void StoreHex(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
              const DisplayRules& rules, std::u16string_view text);
// The low 8 bits of each character into a bytes item, and a 0 after the text when there is a
// byte for it. The bytes after that 0 keep their values, so an unchanged short text stores
// unchanged bytes.
void StoreChars(std::span<std::uint8_t> buffer, std::int32_t address, const ItemLayout& layout,
                const DisplayRules& rules, std::u16string_view text);

}  // namespace qelvo::catalogue
