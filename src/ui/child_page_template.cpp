/*
 * Builds the template parts that the child pages share: an empty 400 by 300 child page in a
 * 9-point font, the tips area across its foot, and each item slot's hidden label and edit at its
 * grid place. Slots are numbered down each column in turn. The columns before the last take their
 * x positions from local tables, and the last column takes them from the caller, so that is the
 * one place each page sets for itself.
 */
#include "ui/child_page_template.h"

#include <array>

#include "ui/item_slots.h"
#include "ui/make_control.h"
#include "ui/placeholder_captions.h"

namespace qelvo::ui {

namespace {

// Sizes and positions are in dialog units.
constexpr int kPageWidth = 400;
constexpr int kPageHeight = 300;
constexpr int kFontPoints = 9;

constexpr int kLabelTop = 6;
constexpr int kEditTop = 3;
constexpr int kLabelWidth = 70;
constexpr int kLabelHeight = 8;
constexpr int kEditWidth = 40;
constexpr int kEditHeight = 14;
// Label and edit x positions of the columns before the last one.
constexpr std::array<int, 2> kLabelColumnX = {1, 126};
constexpr std::array<int, 2> kEditColumnX = {80, 205};
constexpr int kLastColumn = kSlotColumns - 1;

}  // namespace

DialogTemplate EmptyChildPage(int templateId) {
  DialogTemplate t;
  t.id = templateId;
  t.width = kPageWidth;
  t.height = kPageHeight;
  t.font.points = kFontPoints;
  t.style = WindowStyle::Child;
  return t;
}

ControlTemplate TipsArea() {
  // A full-width band, 40 units high, across the bottom of the 300-unit page.
  return MakeControl(kTipsAreaId, ControlKind::Label, 0, 260, 400, 40);
}

void AddItemSlot(std::vector<ControlTemplate>& controls, int slot, Column2Place column2) {
  // Slot s goes to column s / kSlotRowsPerColumn and row s % kSlotRowsPerColumn. For row 2, the
  // label sits at y 6 + 16 × 2 = 38 and the edit at y 3 + 32 = 35, so the taller edit starts 3
  // units above its label.
  const int column = slot / kSlotRowsPerColumn;
  const int row = slot % kSlotRowsPerColumn;
  const int labelX = column < kLastColumn ? kLabelColumnX[column] : column2.labelX;
  const int editX = column < kLastColumn ? kEditColumnX[column] : column2.editX;
  controls.push_back(MakeControl(SlotLabelId(slot), ControlKind::Label, labelX,
                                 kLabelTop + kSlotRowPitch * row, kLabelWidth, kLabelHeight,
                                 kStaticPlaceholder, /*visible=*/false));
  controls.push_back(MakeControl(SlotEditId(slot), ControlKind::Edit, editX,
                                 kEditTop + kSlotRowPitch * row, kEditWidth, kEditHeight, {},
                                 /*visible=*/false));
}

}  // namespace qelvo::ui
