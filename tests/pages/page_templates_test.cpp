/*
 * Checks the fixed dialog templates of the four parameter pages: their ids and frame, their grid
 * slots, their tab order, and the vehicle page's extra controls. It also checks that each control
 * id the page code uses is in the template with the kind the code expects. The helpers from
 * ui/template_checks compare each template with the expected grid, ids and rectangles.
 */
#include "pages/page_templates.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pages/page_controls.h"
#include "ui/item_slots.h"
#include "ui/template_checks.h"

namespace qelvo::pages {
namespace {

using ui::ControlKind;
using ui::testing::Ids;
using ui::testing::RectOf;
using ui::testing::SlotIds;

// The four page kinds, used by the tests that check every template.
constexpr PageKind kKinds[] = {PageKind::Vehicle, PageKind::Control, PageKind::Motor,
                               PageKind::Com};

TEST(PageTemplates, EveryPageIsAChildOfThePageAreaSize) {
  const struct {
    PageKind kind;
    int id;
  } kPages[] = {{PageKind::Vehicle, 107},
                {PageKind::Control, 108},
                {PageKind::Motor, 109},
                {PageKind::Com, 111}};
  for (const auto& p : kPages)
    ui::testing::ExpectChildPageFrame(PageTemplate(p.kind), p.id);
  // No kind has another template: 110 is the monitor's, 106 and 112 nobody's.
  std::set<int> ids;
  for (PageKind kind : kKinds)
    ids.insert(PageTemplate(kind).id);
  // Four distinct ids show that no two kinds share a template.
  EXPECT_EQ(ids, (std::set<int>{107, 108, 109, 111}));
}

TEST(PageTemplates, SlotsFollowTheGrid) {
  const struct {
    PageKind kind;
    ui::testing::GridOfPage grid;
  } kPages[] = {{PageKind::Vehicle, {107, 33, 255, 334}},
                {PageKind::Control, {108, 48, 258, 337}},
                {PageKind::Motor, {109, 48, 254, 333}},
                {PageKind::Com, {111, 48, 258, 337}}};
  for (const auto& p : kPages)
    ui::testing::ExpectGridSlots(PageTemplate(p.kind), p.grid);
}

TEST(PageTemplates, TabOrders) {
  // Ids gives the control ids in template order, which is compared here as the tab order. On the
  // vehicle page that is 1001, slots 0 to 31, the sixteen ids from 1106, then 1341, 1074 and 1075.
  std::vector<int> vehicle = {1001};
  for (int id : SlotIds(0, 31))
    vehicle.push_back(id);
  for (int k = 0; k < 16; ++k)
    vehicle.push_back(1106 + k);
  vehicle.push_back(1341);
  vehicle.push_back(1074);
  vehicle.push_back(1075);
  EXPECT_EQ(Ids(PageTemplate(PageKind::Vehicle)), vehicle);

  std::vector<int> motor = SlotIds(0, 47);
  // Only the motor page puts 1001 after its slots.
  motor.push_back(1001);
  EXPECT_EQ(Ids(PageTemplate(PageKind::Motor)), motor);

  std::vector<int> tipsFirst = {1001};
  for (int id : SlotIds(0, 47))
    tipsFirst.push_back(id);
  EXPECT_EQ(Ids(PageTemplate(PageKind::Control)), tipsFirst);
  EXPECT_EQ(Ids(PageTemplate(PageKind::Com)), tipsFirst);
}

TEST(PageTemplates, ControlAndComAreTheSame) {
  const auto& control = PageTemplate(PageKind::Control).controls;
  const auto& com = PageTemplate(PageKind::Com).controls;
  ASSERT_EQ(control.size(), com.size());
  // Only ids and rectangles are compared, element by element in the same order.
  for (std::size_t i = 0; i < control.size(); ++i) {
    EXPECT_EQ(control[i].id, com[i].id);
    EXPECT_EQ(RectOf(control[i]), RectOf(com[i]));
  }
}

TEST(PageTemplates, VehicleCheckBoxesAndZeroPointButton) {
  const auto& t = PageTemplate(PageKind::Vehicle);
  // Boxes 1106 to 1120 sit 16 units apart from y 30, so the last one is at 254; 1121 is placed on
  // its own at 269, 245.
  for (int k = 0; k < 15; ++k) {
    const auto* box = t.Find(1106 + k);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, ControlKind::CheckBox);
    EXPECT_EQ(RectOf(*box), (ui::Rect{268, 30 + 16 * k, 122, 10})) << k;
    EXPECT_FALSE(box->visible);
  }
  EXPECT_EQ(RectOf(*t.Find(1121)), (ui::Rect{269, 245, 122, 10}));
  EXPECT_FALSE(t.Find(1121)->visible);
  const auto* zero = t.Find(1341);
  EXPECT_EQ(zero->kind, ControlKind::PushButton);
  EXPECT_EQ(RectOf(*zero), (ui::Rect{329, 234, 41, 12}));
  EXPECT_TRUE(zero->visible);
  // Only slot 32 of column 2.
  EXPECT_EQ(t.Find(1076), nullptr);
}

// Only the monitor's status label, in the same place, is right-aligned.
TEST(PageTemplates, LastSlotLabelIsLeftAligned) {
  EXPECT_EQ(PageTemplate(PageKind::Control).Find(1104)->align, ui::TextAlign::Left);
}

// Every control a page's code addresses is in its template, of the kind the code expects: a
// page and its template built apart would fail here.
TEST(PageTemplates, HoldEveryControlTheirPageAddresses) {
  for (PageKind kind : kKinds) {
    const ui::DialogTemplate& t = PageTemplate(kind);
    SCOPED_TRACE(t.id);
    // ASSERT_NE inside the lambda returns only from the lambda, so a missing id is reported and
    // the loop goes on to the next one.
    const auto expectKind = [&t](int id, ControlKind expected) {
      const auto* c = t.Find(id);
      ASSERT_NE(c, nullptr) << id;
      EXPECT_EQ(c->kind, expected) << id;
    };
    expectKind(ui::kTipsAreaId, ControlKind::Label);
    for (int s = 0; s < SlotCount(kind); ++s) {
      expectKind(ui::SlotLabelId(s), ControlKind::Label);
      expectKind(ui::SlotEditId(s), ControlKind::Edit);
    }
    // The last help edit must not lie beyond the edit of the last slot.
    EXPECT_LE(LastHelpEditId(kind), ui::SlotEditId(SlotCount(kind) - 1));
    if (kind == PageKind::Vehicle) {
      // Flag boxes and the read-zero button are checked on the vehicle page only.
      for (int box = 0; box < kFlagBoxCount; ++box)
        expectKind(kFirstFlagBoxId + box, ControlKind::CheckBox);
      expectKind(kReadZeroButtonId, ControlKind::PushButton);
    }
  }
}

}  // namespace
}  // namespace qelvo::pages
