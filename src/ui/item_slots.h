#pragma once

#include <optional>

namespace qelvo::ui {

// The grid every child page of the main window shares (the parameter pages and the monitor):
// item slot s is the label 1010 + 2s beside the edit 1011 + 2s, slots fill three columns of
// 16 rows, and the tips area 1001 lies at the foot of the page. The pages' templates are built
// on these ids and the pages address their controls through them.
inline constexpr int kTipsAreaId = 1001;
inline constexpr int kFirstSlotLabelId = 1010;
inline constexpr int kFirstSlotEditId = 1011;
inline constexpr int kSlotIdStep = 2;

inline constexpr int kSlotColumns = 3;
inline constexpr int kSlotRowsPerColumn = 16;
inline constexpr int kGridSlotCount = kSlotColumns * kSlotRowsPerColumn;

constexpr int SlotLabelId(int slot) {
  return kFirstSlotLabelId + kSlotIdStep * slot;
}
constexpr int SlotEditId(int slot) {
  return kFirstSlotEditId + kSlotIdStep * slot;
}

// The slot whose edit has this id; empty for an id below the first edit or of a label. The
// caller bounds it by the slots its page has.
constexpr std::optional<int> SlotOfEdit(int id) {
  if (id < kFirstSlotEditId || (id - kFirstSlotEditId) % kSlotIdStep != 0)
    return std::nullopt;
  return (id - kFirstSlotEditId) / kSlotIdStep;
}

}  // namespace qelvo::ui
