#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ui/dialog.h"

namespace qelvo::ui::testing {

// Checks of the program's dialog templates, shared by the tests of each dialog.

inline Rect RectOf(const ControlTemplate& c) {
  return {c.x, c.y, c.width, c.height};
}

inline std::vector<int> Ids(const DialogTemplate& t) {
  std::vector<int> ids;
  for (const auto& c : t.controls)
    ids.push_back(c.id);
  return ids;
}

// The label and edit ids of slots first..last, in tab order.
inline std::vector<int> SlotIds(int first, int last) {
  std::vector<int> ids;
  for (int s = first; s <= last; ++s) {
    ids.push_back(1010 + 2 * s);
    ids.push_back(1011 + 2 * s);
  }
  return ids;
}

// A child page of the page area's size, with the tips area at its foot.
inline void ExpectChildPageFrame(const DialogTemplate& t, int id) {
  SCOPED_TRACE(id);
  EXPECT_EQ(t.id, id);
  EXPECT_EQ(t.width, 400);
  EXPECT_EQ(t.height, 300);
  EXPECT_EQ(t.style, WindowStyle::Child);
  EXPECT_EQ(t.font.points, 9);
  const auto* tips = t.Find(1001);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(RectOf(*tips), (Rect{0, 260, 400, 40}));
  EXPECT_TRUE(tips->visible);
}

// How a page's template fills the item-slot grid.
struct GridOfPage {
  int id;
  int slots;
  int column2LabelX;
  int column2EditX;
  int wideEditSlot = -1;  // an edit wider than the grid's, whose place is checked apart
  int visibleSlot = -1;   // a slot shown from the start
};

// Slots 0 .. slots - 1 stand on the grid, hidden, and there is none after them.
inline void ExpectGridSlots(const DialogTemplate& t, const GridOfPage& p) {
  for (int s = 0; s < p.slots; ++s) {
    SCOPED_TRACE(::testing::Message() << p.id << " slot " << s);
    const int column = s / 16, row = s % 16;
    const auto* label = t.Find(1010 + 2 * s);
    const auto* edit = t.Find(1011 + 2 * s);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(label->kind, ControlKind::Label);
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    const int labelX[] = {1, 126, p.column2LabelX};
    const int editX[] = {80, 205, p.column2EditX};
    EXPECT_EQ(RectOf(*label), (Rect{labelX[column], 6 + 16 * row, 70, 8}));
    if (s != p.wideEditSlot) {
      EXPECT_EQ(RectOf(*edit), (Rect{editX[column], 3 + 16 * row, 40, 14}));
    }
    EXPECT_EQ(label->visible, s == p.visibleSlot);
    EXPECT_EQ(edit->visible, s == p.visibleSlot);
  }
  EXPECT_EQ(t.Find(1010 + 2 * p.slots), nullptr) << p.id;
}

}  // namespace qelvo::ui::testing
