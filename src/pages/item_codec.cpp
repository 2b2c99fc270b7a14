/*
 * Forwards each read and write of a parameter item to the catalogue's item-value functions. Every
 * call passes the item's address and layout together with the pages' display rules, so every page
 * encodes and decodes bytes the same way.
 */
#include "pages/item_codec.h"

#include "catalogue/clamped_number.h"
#include "catalogue/display_rules.h"
#include "catalogue/item_value.h"

namespace qelvo::pages {

using catalogue::kPageRules;
using catalogue::ParamItem;

bool ItemLiesInImage(const ParamItem& item) {
  return catalogue::PlaceItem(item.address, item.layout, link::kImageSize, kPageRules).has_value();
}

// An item the catalogue cannot read reads as 0, so a flag outside the image shows as unchecked.
int ReadFlagBit(ConstImage image, const ParamItem& item) {
  return catalogue::ItemBit(image, item.address, item.layout, kPageRules).value_or(0);
}

void WriteFlagBit(Image image, const ParamItem& item, int bit) {
  catalogue::StoreBit(image, item.address, item.layout, kPageRules, bit);
}

// A missing number likewise becomes 0, and the catalogue's result is cast to 32 bits.
std::int32_t ReadItemNumber(ConstImage image, const ParamItem& item) {
  return static_cast<std::int32_t>(
      catalogue::ItemNumber(image, item.address, item.layout, kPageRules).value_or(0));
}

std::optional<std::u16string> FormatItemValue(ConstImage image, const ParamItem& item) {
  return catalogue::ItemText(image, item.address, item.layout, kPageRules);
}

std::int32_t ParseItemNumber(std::u16string_view text) {
  return catalogue::ReadClampedDecimal(text);
}

void StoreItemNumber(Image image, const ParamItem& item, std::int32_t number) {
  catalogue::StoreNumber(image, item.address, item.layout, kPageRules, number);
}

void StoreItemHex(Image image, const ParamItem& item, std::u16string_view text) {
  catalogue::StoreHex(image, item.address, item.layout, kPageRules, text);
}

void StoreItemChars(Image image, const ParamItem& item, std::u16string_view text) {
  catalogue::StoreChars(image, item.address, item.layout, kPageRules, text);
}

}  // namespace qelvo::pages
