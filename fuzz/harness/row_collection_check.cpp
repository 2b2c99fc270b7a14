/*
 * Runs the row edit operations of pages on one decoded RowCase and checks what each one touches.
 * The heap image is filled with the case's fill byte, then the row bytes are laid at the item's
 * address, keeping only those that fall inside. ExtentOf gives the bytes, and for a flag row the
 * bit, that an operation may change. After each of CollectRow, StoreItemNumber, StoreItemHex,
 * StoreItemChars and WriteFlagBit, CompareOutside checks that nothing else changed. Round trips
 * are checked too: an untouched edit collected as shown, a stored number read back, and a written
 * flag bit read back.
 */
#include "harness/row_collection_check.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "catalogue/tables.h"
#include "harness/row_case.h"
#include "link/controller_data.h"
#include "pages/item_codec.h"
#include "pages/row_collection.h"

namespace qelvo::fuzz {

namespace {

using catalogue::ParamItem;

using link::kImageSize;
using ImageBytes = std::array<std::uint8_t, kImageSize>;

// The bytes [first, end) an operation on the row may change, and in a flag row's byte only
// the row's bit. An item outside the image may change nothing.
struct RowExtent {
  std::size_t first = 0;
  // The default first == end makes an empty range, so every byte is compared in full.
  std::size_t end = 0;
  std::uint8_t mask = 0xFF;
};

RowExtent ExtentOf(const ParamItem& item) {
  if (!pages::ItemLiesInImage(item))
    return {};
  const auto first = static_cast<std::size_t>(item.address);
  const catalogue::ItemLayout& layout = item.layout;
  if (layout.pro() == 0)
    return {first, first + 1, static_cast<std::uint8_t>(1u << layout.pos())};
  if (layout.pro() == 1)
    return {first, first + 1};
  // A multi-byte row covers pos + 1 bytes, e.g. pos 3 at address a covers [a, a + 4).
  return {first, first + static_cast<std::size_t>(layout.pos()) + 1};
}

Violation CompareOutside(const ImageBytes& before, const ImageBytes& after, const RowExtent& row,
                         const std::string& operation) {
  for (std::size_t i = 0; i < kImageSize; ++i) {
    const bool inRow = i >= row.first && i < row.end;
    // Inside the row only the bits outside mask must stay the same; outside it, all eight bits
    // must.
    const std::uint8_t kept = inRow ? static_cast<std::uint8_t>(~row.mask) : 0xFF;
    if ((before[i] & kept) != (after[i] & kept))
      return operation + " changed image byte " + std::to_string(i) + " outside the row";
  }
  return std::nullopt;
}

// Showing a row and collecting its edit untouched must give back the bytes it showed.
Violation CheckUnchangedEdit(ImageBytes& image, const ParamItem& item) {
  const auto shown = pages::FormatItemValue(pages::ConstImage(image), item);
  // A row with nothing to show has no edit to round-trip.
  if (!shown)
    return std::nullopt;
  const ImageBytes before = image;
  pages::CollectRow(pages::Image(image), item, *shown);
  if (image != before)
    return std::string("collecting the untouched edit changed the bytes it showed");
  return std::nullopt;
}

// What ReadItemNumber must give back after StoreItemNumber(number): the number cut to the
// row's width, sign-extended for "so" rows of two bytes or more and for one-byte (pro 1) rows.
std::int32_t StoredNumber(const ParamItem& item, std::int32_t number) {
  const catalogue::ItemLayout& layout = item.layout;
  // E.g. a pro 2 row with pos 1 is 2 bytes wide. Number 0x18000 cuts to 0x8000; its top bit is
  // set, so an "so" row reads it as -32768.
  const int width = layout.pro() == 1 ? 1 : layout.pos() + 1;
  if (width >= 4)
    return number;
  const unsigned bits = 8u * static_cast<unsigned>(width);
  const std::uint32_t mask = (std::uint32_t{1} << bits) - 1;
  const std::uint32_t value = static_cast<std::uint32_t>(number) & mask;
  // A one-byte pro 2 row (pos 0) stays unsigned even with code "so".
  const bool signExtends = layout.sw() == u"so" && (layout.pro() == 1 || width > 1);
  if (signExtends && (value >> (bits - 1)) != 0)
    return static_cast<std::int32_t>(value | ~mask);
  return static_cast<std::int32_t>(value);
}

bool HoldsNumber(const ParamItem& item) {
  const catalogue::ItemLayout& layout = item.layout;
  // Only pro 1 rows and pro 2 rows up to four bytes wide hold a number to read back.
  return pages::ItemLiesInImage(item) &&
         (layout.pro() == 1 || (layout.pro() == 2 && layout.pos() <= 3));
}

}  // namespace

Violation CheckRowCollection(std::span<const std::uint8_t> data) {
  const RowCase rowCase = DecodeRowCase(data);
  const ParamItem& item = rowCase.item;
  // On the heap and exactly 512 bytes, so the address sanitizer sees a byte past the image.
  auto image = std::make_unique<ImageBytes>();
  image->fill(rowCase.fill);
  for (std::size_t k = 0; k < rowCase.rowBytes.size(); ++k) {
    // 64-bit arithmetic keeps a negative or large address from wrapping. Bytes that fall outside
    // the image are skipped.
    const std::int64_t at = std::int64_t{item.address} + static_cast<std::int64_t>(k);
    if (at >= 0 && at < static_cast<std::int64_t>(kImageSize))
      (*image)[static_cast<std::size_t>(at)] = rowCase.rowBytes[k];
  }
  const std::int32_t number = rowCase.number;
  const int bit = rowCase.bit;
  const std::u16string& text = rowCase.text;
  const RowExtent row = ExtentOf(item);

  // The starting image must already round-trip before any operation runs.
  if (Violation v = CheckUnchangedEdit(*image, item))
    return v;

  ImageBytes before = *image;
  const pages::CollectOutcome outcome = pages::CollectRow(pages::Image(*image), item, text);
  // An outcome other than Stored must leave the image byte for byte the same, which is stricter
  // than the extent check.
  if (outcome != pages::CollectOutcome::Stored && *image != before)
    return std::string("a row that stored nothing changed the image");
  if (Violation v = CompareOutside(before, *image, row, "CollectRow"))
    return v;
  if (Violation v = CheckUnchangedEdit(*image, item))
    return v;

  before = *image;
  pages::StoreItemNumber(pages::Image(*image), item, number);
  if (Violation v = CompareOutside(before, *image, row, "StoreItemNumber"))
    return v;
  if (HoldsNumber(item)) {
    const std::int32_t read = pages::ReadItemNumber(pages::ConstImage(*image), item);
    if (read != StoredNumber(item, number)) {
      return "stored " + std::to_string(number) + " and read back " + std::to_string(read);
    }
  }

  before = *image;
  pages::StoreItemHex(pages::Image(*image), item, text);
  if (Violation v = CompareOutside(before, *image, row, "StoreItemHex"))
    return v;
  before = *image;
  pages::StoreItemChars(pages::Image(*image), item, text);
  if (Violation v = CompareOutside(before, *image, row, "StoreItemChars"))
    return v;
  before = *image;
  pages::WriteFlagBit(pages::Image(*image), item, bit);
  if (Violation v = CompareOutside(before, *image, row, "WriteFlagBit"))
    return v;
  // Flag bits are read back only for flag rows that lie inside the image.
  if (item.layout.pro() == 0 && pages::ItemLiesInImage(item) &&
      pages::ReadFlagBit(pages::ConstImage(*image), item) != bit) {
    return std::string("a flag written did not read back");
  }

  // The results are discarded; these calls only run the text builders on this item.
  pages::HelpText(item);
  pages::RangeMessage(item);
  return CheckUnchangedEdit(*image, item);
}

}  // namespace qelvo::fuzz
