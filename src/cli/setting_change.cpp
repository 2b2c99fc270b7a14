/*
 * Applies one typed value to a listed row of a calibration image and reports the old and new shown
 * values or a refusal. The value is stored into a copy of the image, and the copy replaces the
 * caller's image only after the store succeeds, so every refusal leaves the caller's image
 * unchanged.
 */
#include "cli/setting_change.h"

#include <optional>

#include "pages/item_codec.h"
#include "pages/row_collection.h"
#include "text/utf.h"

namespace qelvo::cli {

using pages::ListedRow;
using text::FromUtf8;
using text::ToUtf8;

namespace {

bool IsFlag(const catalogue::ParamItem& item) {
  return item.layout.kind() == catalogue::ItemKind::Bit;
}

// A flag shows as its bit, "0" or "1"; any other row uses the page's formatter, and a row the
// formatter cannot show has no value.
std::optional<std::string> ShownValue(const link::CalibrationImage& image,
                                      const catalogue::ParamItem& item) {
  const pages::ConstImage bytes(image);
  if (IsFlag(item))
    return std::to_string(pages::ReadFlagBit(bytes, item));
  if (auto text = pages::FormatItemValue(bytes, item))
    return ToUtf8(*text);
  return std::nullopt;
}

// A flag row outside the page's boxes, or a row whose code has no format: the page shows
// no value for it, so none is taken either.
bool HasValue(const catalogue::ParamItem& item, const ListedRow& row,
              const link::CalibrationImage& image) {
  // A flag needs the row listed as a flag and the item inside the image; any other row needs a
  // non-flag listing and a value the formatter can show.
  if (IsFlag(item))
    return row.flag && pages::ItemLiesInImage(item);
  return !row.flag && ShownValue(image, item).has_value();
}

}  // namespace

SettingChange ApplySetting(const catalogue::DescriptionTables& tables, const ListedRow& row,
                           std::string_view value, link::CalibrationImage& image) {
  const catalogue::ParamItem& item = tables.params[row.position];
  SettingChange change;
  if (!item.editable()) {
    change.refusal = row.caption + " is read-only.";
    return change;
  }
  if (!HasValue(item, row, image)) {
    change.refusal = row.caption + " has no value that can be set.";
    return change;
  }
  // HasValue has just made sure ShownValue returns a value for both kinds of row.
  change.oldValue = *ShownValue(image, item);

  link::CalibrationImage changed = image;
  if (IsFlag(item)) {
    // Only the exact text "0" or "1" is taken; "true" or " 1" is refused.
    if (value != "0" && value != "1") {
      change.refusal = row.caption + " is a flag: it takes 0 or 1.";
      return change;
    }
    pages::WriteFlagBit(changed, item, value == "1" ? 1 : 0);
  } else {
    // Refused reports the item's range message; NothingStored is refused the same way as a row
    // that has no value.
    switch (pages::CollectRow(changed, item, FromUtf8(value))) {
      case pages::CollectOutcome::Stored:
        break;
      case pages::CollectOutcome::Refused:
        change.refusal = ToUtf8(pages::RangeMessage(item));
        return change;
      case pages::CollectOutcome::NothingStored:
        change.refusal = row.caption + " has no value that can be set.";
        return change;
    }
  }
  image = changed;
  // The new value is read back through the formatter, so it can differ from the typed text.
  change.newValue = *ShownValue(image, item);
  change.applied = true;
  return change;
}

}  // namespace qelvo::cli
