/*
 * Compares two images for a person. When tables are given, both images are listed with
 * ListShownRows and the rows whose texts differ are collected. The bits of each changed row's item
 * are marked as explained, and every byte whose differing bits are not all explained is counted in
 * otherBytes.
 */
#include "files/image_difference.h"

#include <array>

#include "catalogue/display_rules.h"
#include "pages/page_listing.h"

namespace qelvo::files {

using pages::ListedRow;
using pages::ListShownRows;

namespace {

constexpr std::uint8_t kWholeByte = 0xFF;

using BitMask = std::array<std::uint8_t, link::kImageSize>;

// Marks the bits the item occupies; an item outside the image marks nothing.
void MarkItemBits(const catalogue::ParamItem& item, BitMask& mask) {
  const auto place =
      catalogue::PlaceItem(item.address, item.layout, link::kImageSize, catalogue::kPageRules);
  if (!place)
    return;
  if (item.layout.kind() == catalogue::ItemKind::Bit) {
    mask[place->first] |= static_cast<std::uint8_t>(1u << item.layout.bit());
    return;
  }
  for (std::size_t i = place->first; i < place->first + place->count; ++i)
    mask[i] = kWholeByte;
}

}  // namespace

// Equal images return at once with no rows. Without tables, explained stays all zero, so every
// differing byte is counted. For example, if byte 0x05 becomes 0x07 and only bit 2 is explained,
// the XOR is 0x02, which is not covered by the mask 0x04, so the byte counts.
ImageDifference CompareImages(const catalogue::DescriptionTables* tables,
                              const link::CalibrationImage& before,
                              const link::CalibrationImage& after) {
  ImageDifference difference;
  difference.identical = before == after;
  if (difference.identical)
    return difference;

  BitMask explained{};
  if (tables) {
    const std::vector<ListedRow> oldRows = ListShownRows(*tables, before);
    const std::vector<ListedRow> newRows = ListShownRows(*tables, after);
    // The same tables list the same rows in the same order for any image.
    for (std::size_t i = 0; i < oldRows.size() && i < newRows.size(); ++i) {
      if (oldRows[i].value == newRows[i].value)
        continue;
      difference.rows.push_back(
          {oldRows[i].page, oldRows[i].caption, oldRows[i].value, newRows[i].value});
      // The old row's position indexes tables->params; the rows are paired by index, so both rows
      // name the same item.
      MarkItemBits(tables->params[oldRows[i].position], explained);
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (((before[i] ^ after[i]) & ~explained[i]) != 0)
      ++difference.otherBytes;
  return difference;
}

}  // namespace qelvo::files
