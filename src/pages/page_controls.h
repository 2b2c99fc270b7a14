#pragma once

#include "catalogue/validate.h"
#include "pages/page_rows.h"
#include "ui/item_slots.h"

namespace qelvo::pages {

// The templates of the four parameter pages and the controls the pages address in them,
// beside the item-slot grid they share (ui/item_slots.h).
inline constexpr int kVehiclePageTemplateId = 107;
inline constexpr int kControlPageTemplateId = 108;
inline constexpr int kMotorPageTemplateId = 109;
inline constexpr int kComPageTemplateId = 111;

constexpr int TemplateIdOf(PageKind kind) {
  switch (kind) {
    case PageKind::Vehicle:
      return kVehiclePageTemplateId;
    case PageKind::Control:
      return kControlPageTemplateId;
    case PageKind::Motor:
      return kMotorPageTemplateId;
    case PageKind::Com:
      return kComPageTemplateId;
  }
  return 0;
}

// The item slots a page's template carries, as many as the table may show on the page: the
// Vehicle page the first two columns and the first row of the third, the others the grid.
constexpr int SlotCount(PageKind kind) {
  return kind == PageKind::Vehicle ? catalogue::kVehicleSlots : catalogue::kPageSlots;
}
static_assert(catalogue::kPageSlots == ui::kGridSlotCount);
static_assert(catalogue::kVehicleSlots == 2 * ui::kSlotRowsPerColumn + 1);

// The last edit whose focus shows a help text: every one on the Vehicle page, but on the
// three larger pages the edit of slot 47 (1105) shows none.
constexpr int LastHelpEditId(PageKind kind) {
  return kind == PageKind::Vehicle ? ui::SlotEditId(catalogue::kVehicleSlots - 1)
                                   : ui::SlotEditId(catalogue::kPageSlots - 2);
}

// The Vehicle page's flag check boxes, one for each flag row: box j is 1106 + j.
inline constexpr int kFirstFlagBoxId = 1106;
inline constexpr int kFlagBoxCount = catalogue::kFlagRows;
// The Vehicle page's button that opens the zero-point dialog.
inline constexpr int kReadZeroButtonId = 1341;

}  // namespace qelvo::pages
