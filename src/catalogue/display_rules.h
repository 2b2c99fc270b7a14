#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "catalogue/item_layout.h"

namespace qelvo::catalogue {

// The form an item's value shows in.
enum class TextForm : std::uint8_t {
  None,          // no text: a page shows an empty edit, the monitor keeps the edit's text
  Decimal,       // the unsigned big-endian number
  SignExtended,  // the number with its top bit as the sign
  Hex,           // lower-case hexadecimal without leading zeros
  PaddedHex,     // lower-case hexadecimal, two digits per byte
  Characters,    // each byte one character of the same code, up to a zero byte
};

// Forms by the width of a bytes item, 0 to 4 bytes.
using FormsByWidth = std::array<TextForm, kMaxNumberBytes + 1>;

// Where the parameter pages (the image) and the monitor (the monitor buffer) show and place
// the same layout differently. Everything else about a layout is the same in both.
struct DisplayRules {
  // A bytes item with a negative pos: on the monitor it spans no bytes (an unsigned 0, no
  // characters); in the image it does not fit.
  bool negativePosSpansNoBytes = false;
  // A text of more than 19 bytes: the monitor shows its first 19 characters; in the image it
  // does not fit.
  bool longTextCutShort = false;
  // The pages read every number into a signed 32-bit value, so four "uo" bytes from 80 00 00
  // 00 on show negative; the monitor shows them unsigned.
  bool numbersAre32BitSigned = false;
  // The forms of a bytes item's "so" and "h" values.
  FormsByWidth signedForms{};
  FormsByWidth hexForms{};
};

// The parameter pages: "so" on one byte of a bytes item reads unsigned, "h" shows words of two
// and four bytes.
inline constexpr DisplayRules kPageRules{
    .negativePosSpansNoBytes = false,
    .longTextCutShort = false,
    .numbersAre32BitSigned = true,
    .signedForms = {TextForm::None, TextForm::Decimal, TextForm::SignExtended,
                    TextForm::SignExtended, TextForm::SignExtended},
    .hexForms = {TextForm::None, TextForm::None, TextForm::PaddedHex, TextForm::None,
                 TextForm::PaddedHex},
};

// The monitor: "so" shows 16- and 32-bit values only, and a bytes item with "h" is the fault
// word, whose text is the name of a fault, not its bytes.
inline constexpr DisplayRules kMonitorRules{
    .negativePosSpansNoBytes = true,
    .longTextCutShort = true,
    .numbersAre32BitSigned = false,
    .signedForms = {TextForm::None, TextForm::None, TextForm::SignExtended, TextForm::None,
                    TextForm::SignExtended},
    .hexForms = {},
};

// The form the item's value shows in, whatever its bytes: which kinds, codes and widths have a
// format. Bit items and other kinds have none.
TextForm FormOf(const ItemLayout& layout, const DisplayRules& rules);

// Why an item does not fit its buffer.
enum class Misfit : std::uint8_t {
  None,
  BitOutsideByte,  // a bit number outside 0..7
  NegativePos,     // a bytes item with a negative pos, where the rules give it no meaning
  NegativeAddress,
  PastEnd,        // the item reaches past the buffer's last byte
  NumberTooWide,  // a number code on more than 4 bytes
  TextTooLong,    // characters on more than 19 bytes
};

// Whether the item lies inside a buffer of `bufferSize` bytes with no more bytes than its code
// shows. An item of another kind has no bytes and always fits.
Misfit CheckFit(std::int32_t address, const ItemLayout& layout, std::size_t bufferSize,
                const DisplayRules& rules);

// The bytes of the buffer the item's value takes: its first byte and how many (0 for a bytes
// item the rules let span none). Empty for another kind and for an item that does not fit,
// except a long text the rules cut short.
struct ItemPlace {
  std::size_t first = 0;
  std::size_t count = 0;
};
std::optional<ItemPlace> PlaceItem(std::int32_t address, const ItemLayout& layout,
                                   std::size_t bufferSize, const DisplayRules& rules);

}  // namespace qelvo::catalogue
