#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qelvo::catalogue {

// How a row's value is stored, from its `pro`.
enum class ItemKind : std::uint8_t {
  Bit,    // 0: bit `pos` of the byte at `address`
  Byte,   // 1: the byte at `address`; `pos` is not used
  Bytes,  // 2: `pos` + 1 bytes from `address`, most significant first
  Other,  // any other value: the row has no value and shows nothing
};

// How a row's value is shown, from its `sw`, compared exactly (case included).
enum class DisplayCode : std::uint8_t {
  Unsigned,  // "uo"
  Signed,    // "so"
  Hex,       // "h"
  Chars,     // "a"
  NoFormat,  // any other text
};

// The widest values the codes show: numbers of 1 to 4 bytes, texts of 1 to 19 characters.
inline constexpr std::int64_t kMaxNumberBytes = 4;
inline constexpr std::int64_t kMaxTextChars = 19;

// How a row's value is stored and shown, read once from the row's `pro`, `pos` and `sw`. The
// three are kept as the table wrote them, for listings of the table.
class ItemLayout {
 public:
  ItemLayout() = default;
  ItemLayout(std::int32_t pro, std::int32_t pos, std::u16string sw);

  ItemKind kind() const { return kind_; }
  DisplayCode code() const { return code_; }
  // A bit item's bit number, 0 (least significant) to 7 in a sound table.
  std::int32_t bit() const { return pos_; }
  // The bytes the value spans: 1 for a bit or byte item, pos + 1 for a bytes item (0 or less
  // for a negative pos), 0 for another kind.
  std::int64_t width() const;

  std::int32_t pro() const { return pro_; }
  std::int32_t pos() const { return pos_; }
  const std::u16string& sw() const { return sw_; }

 private:
  std::int32_t pro_ = 0;
  std::int32_t pos_ = 0;
  std::u16string sw_;
  ItemKind kind_ = ItemKind::Bit;
  DisplayCode code_ = DisplayCode::NoFormat;
};

}  // namespace qelvo::catalogue
