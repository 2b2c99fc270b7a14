/*
 * Checks the monitor page's dialog template on its own, without a page or backend. It covers the
 * frame as a child of the page area, the 48-slot grid, the exact tab order, a few fixed rectangles
 * and flags, and whether each control id the page's code uses is present with the expected kind.
 */
#include "monitor/monitor_template.h"

#include <gtest/gtest.h>

#include <vector>

#include "monitor/monitor_controls.h"
#include "ui/item_slots.h"
#include "ui/template_checks.h"

namespace qelvo::monitor {
namespace {

using ui::ControlKind;
using ui::testing::RectOf;

TEST(MonitorTemplate, IsAChildOfThePageAreaSize) {
  ui::testing::ExpectChildPageFrame(MonitorPageTemplate(), 110);
}

TEST(MonitorTemplate, SlotsFollowTheGrid) {
  ui::testing::ExpectGridSlots(MonitorPageTemplate(), {.id = 110,
                                                       .slots = 48,
                                                       .column2LabelX = 254,
                                                       .column2EditX = 333,
                                                       .wideEditSlot = 16,
                                                       .visibleSlot = 47});
}

TEST(MonitorTemplate, TabOrder) {
  std::vector<int> tipsFirst = {1001};
  // Id 1001 comes first, then the ids for slots 0 to 47 and nothing else; adding any control to
  // the template changes this list and fails the test.
  for (int id : ui::testing::SlotIds(0, 47))
    tipsFirst.push_back(id);
  EXPECT_EQ(ui::testing::Ids(MonitorPageTemplate()), tipsFirst);
}

TEST(MonitorTemplate, FaultEditAndStatusRow) {
  const auto& t = MonitorPageTemplate();
  EXPECT_EQ(RectOf(*t.Find(1043)), (ui::Rect{205, 3, 191, 14}));
  EXPECT_EQ(t.Find(1104)->align, ui::TextAlign::Right);
  EXPECT_TRUE(t.Find(1104)->visible);
  EXPECT_TRUE(t.Find(1105)->visible);
}

// Every control the page's code addresses is in the template, of the kind the code expects.
TEST(MonitorTemplate, HoldsEveryControlThePageAddresses) {
  const auto& t = MonitorPageTemplate();
  // An ASSERT inside the lambda returns only from the lambda, so a missing id is reported and the
  // loop goes on to the next one.
  const auto expectKind = [&t](int id, ControlKind expected) {
    const auto* c = t.Find(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->kind, expected) << id;
  };
  expectKind(ui::kTipsAreaId, ControlKind::Label);
  for (int s = 0; s < kItemSlots; ++s) {
    expectKind(ui::SlotLabelId(s), ControlKind::Label);
    expectKind(ui::SlotEditId(s), ControlKind::Edit);
  }
  expectKind(kStatusLabelId, ControlKind::Label);
  expectKind(kStatusBoxId, ControlKind::Edit);
}

}  // namespace
}  // namespace qelvo::monitor
