/*
 * Finds the rows of a parameter page that take a decimal number, with the values a test may type
 * into each. EditableRows walks the shown rows in slot order. StorableValues gives the span that a
 * row's sign and byte count can hold. The table's own range is then narrowed to that span and
 * capped at the int32 maximum.
 */
#include "e2e/editable_rows.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "pages/page_controls.h"
#include "ui/item_slots.h"

namespace qelvo::e2e {

namespace {

constexpr std::int32_t kRangeChecked = 1;

struct Span {
  std::int64_t low;
  std::int64_t high;
};

// What the row's bytes hold as the page shows them; empty for rows that are no plain number.
std::optional<Span> StorableValues(const catalogue::ParamItem& item) {
  // "so" is a signed number and "uo" an unsigned one; any other sw is no plain number. A two-byte
  // signed row holds -32768..32767.
  const bool isSigned = item.layout.sw() == u"so";
  if (!isSigned && item.layout.sw() != u"uo")
    return std::nullopt;
  int bytes = 0;
  if (item.layout.pro() == 1)
    bytes = 1;
  else if (item.layout.pro() == 2 && (item.layout.pos() == 1 || item.layout.pos() == 3))
    bytes = item.layout.pos() + 1;
  else
    return std::nullopt;
  const int bits = 8 * bytes;
  if (isSigned)
    return Span{-(std::int64_t{1} << (bits - 1)), (std::int64_t{1} << (bits - 1)) - 1};
  return Span{0, (std::int64_t{1} << bits) - 1};
}

}  // namespace

std::vector<EditableRow> EditableRows(const catalogue::DescriptionTables& tables,
                                      pages::PageKind kind) {
  std::vector<EditableRow> rows;
  const std::vector<int> shown =
      pages::ShownRows(tables, pages::SlotRowRange(kind, tables), pages::SlotCount(kind));
  for (int slot = 0; slot < static_cast<int>(shown.size()); ++slot) {
    const catalogue::ParamItem& item = tables.params[shown[slot]];
    const std::optional<Span> storable = StorableValues(item);
    // Skips rows without a range check, rows that are no plain number, and unsigned rows whose low
    // bound is negative.
    if (item.en != kRangeChecked || !storable || (item.rangeL < 0 && item.layout.sw() == u"uo"))
      continue;
    const std::int64_t low = std::max<std::int64_t>(item.rangeL, storable->low);
    const std::int64_t high = std::min<std::int64_t>(
        {item.rangeH, storable->high, std::numeric_limits<std::int32_t>::max()});
    // A row needs at least two values, so that a test can type a value that differs from the one
    // stored.
    if (low >= high)
      continue;
    rows.push_back({.editId = ui::SlotEditId(slot),
                    .item = item,
                    .low = static_cast<std::int32_t>(low),
                    .high = static_cast<std::int32_t>(high)});
  }
  return rows;
}

}  // namespace qelvo::e2e
