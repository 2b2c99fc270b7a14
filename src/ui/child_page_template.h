#pragma once

#include <vector>

#include "ui/dialog.h"

namespace qelvo::ui {

// What the child page templates share beside the ids of ui/item_slots.h: the page's size
// and font, the tips area and where each item slot stands. Column 2 is the one place the
// pages set apart.
struct Column2Place {
  int labelX = 0;
  int editX = 0;
};

// The grid's rows are this far apart, and so are the Vehicle page's flag boxes beside them.
inline constexpr int kSlotRowPitch = 16;

// A child page of the page area's size with no controls yet.
DialogTemplate EmptyChildPage(int templateId);
// The tips area at the foot of the page, visible and empty.
ControlTemplate TipsArea();
// Appends item slot s, label then edit, hidden at their grid places.
void AddItemSlot(std::vector<ControlTemplate>& controls, int slot, Column2Place column2);

}  // namespace qelvo::ui
