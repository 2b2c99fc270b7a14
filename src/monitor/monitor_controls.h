#pragma once

#include "catalogue/validate.h"
#include "ui/item_slots.h"

namespace qelvo::monitor {

// Template 110 and the controls the monitor page addresses in it, beside the item-slot grid
// (ui/item_slots.h). The grid's last slot is the status row, so one slot fewer is left for
// the table's items.
inline constexpr int kMonitorPageTemplateId = 110;
inline constexpr int kItemSlots = catalogue::kMonitorSlots;
static_assert(kItemSlots + 1 == ui::kGridSlotCount);

inline constexpr int kLastItemEditId = ui::SlotEditId(kItemSlots - 1);
inline constexpr int kStatusLabelId = ui::SlotLabelId(kItemSlots);
inline constexpr int kStatusBoxId = ui::SlotEditId(kItemSlots);

}  // namespace qelvo::monitor
