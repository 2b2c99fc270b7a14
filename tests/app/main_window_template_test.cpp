/*
 * Checks the fixed data of MainWindowTemplate: dialog id, size, caption, font, style and icon, the
 * ids of all its controls in order, and kind, rectangle and visibility for selected controls. It
 * also checks the two pictures and the menu bar's titles, items and shortcuts. Control ids come
 * from the Ids and RectOf helpers in template_checks. The last check requires that no menu command
 * id is also a control id, so Find on such an id yields null.
 */
#include "app/main_window_template.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_window_menu.h"
#include "app/resources/pictures.h"
#include "ui/template_checks.h"

namespace qelvo::app {
namespace {

using ui::ControlKind;
using ui::testing::Ids;
using ui::testing::RectOf;

TEST(MainWindowTemplate, HasItsEighteenControlsInOrder) {
  const auto& t = MainWindowTemplate();
  EXPECT_EQ(t.id, 102);
  EXPECT_EQ(t.width, 498);
  EXPECT_EQ(t.height, 409);
  EXPECT_EQ(t.caption, u"Qelvo User App");
  EXPECT_EQ(t.font.points, 9);
  EXPECT_FALSE(t.font.bold);
  EXPECT_EQ(t.style, ui::WindowStyle::TopLevel);
  EXPECT_FALSE(t.icon.empty());

  // kNoId stands for controls without an id. The id list covers every control, so its length of 18
  // also checks the count.
  constexpr int kNone = ui::kNoId;
  EXPECT_EQ(Ids(t), (std::vector<int>{1, 2, kNone, kNone, kNone, 1002, 1003, 1004, 1006, 1005,
                                      kNone, kNone, 1009, 1008, kNone, kNone, 1007, 1000}));

  // Each row names a control by its position in the template, and only these positions are
  // checked.
  const struct {
    std::size_t order;
    ControlKind kind;
    ui::Rect rect;
    bool visible;
  } kRows[] = {
      {0, ControlKind::DefaultPushButton, {21, 379, 50, 14}, false},
      {1, ControlKind::PushButton, {402, 390, 50, 14}, true},
      {2, ControlKind::Picture, {1, 0, 497, 63}, true},
      {3, ControlKind::Picture, {0, 106, 89, 300}, true},
      {4, ControlKind::EtchedLine, {1, 64, 497, 1}, true},
      {9, ControlKind::PushButton, {402, 371, 50, 14}, true},
      {11, ControlKind::EtchedLine, {90, 62, 1, 344}, true},
      {12, ControlKind::Label, {2, 66, 86, 38}, true},
      {13, ControlKind::PushButton, {213, 391, 50, 14}, true},
      {15, ControlKind::EtchedLine, {2, 408, 494, 1}, true},
      {17, ControlKind::GroupBox, {91, 62, 400, 300}, false},
  };
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.order);
    // at() throws for a position past the end, failing the case rather than reading outside the
    // vector.
    const auto& c = t.controls.at(r.order);
    EXPECT_EQ(c.kind, r.kind);
    EXPECT_EQ(RectOf(c), r.rect);
    EXPECT_EQ(c.visible, r.visible);
  }
  EXPECT_TRUE(t.Find(1009)->verticallyCentred);
  EXPECT_TRUE(t.Find(1009)->caption.empty());
  // The pictures are compared by data pointer, so each control must use the very resource that
  // BannerPicture and SidePicture return.
  EXPECT_EQ(t.controls[2].picture.data(), BannerPicture().data());
  EXPECT_EQ(t.controls[3].picture.data(), SidePicture().data());
}

// The defaulted equality lets whole vectors of items be compared with EXPECT_EQ.
struct MenuLine {
  std::u16string text;
  std::optional<ui::Shortcut> shortcut;
  friend bool operator==(const MenuLine&, const MenuLine&) = default;
};

TEST(MainWindowTemplate, HasItsMenuBar) {
  const auto& menus = MainWindowTemplate().menuBar;
  using Item = MenuLine;
  std::vector<std::u16string> titles;
  std::vector<std::vector<Item>> items;
  for (const ui::MenuTemplate& menu : menus) {
    titles.push_back(menu.title);
    items.emplace_back();
    for (const ui::MenuItemTemplate& item : menu.items)
      items.back().push_back({item.IsSeparator() ? u"--" : item.text, item.shortcut});
  }
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"File", u"Monitor", u"Help"}));
  const std::vector<std::vector<Item>> expected = {
      {{u"Open Settings File...", ui::Shortcut{'O'}},
       {u"Save Settings to File...", ui::Shortcut{'S'}},
       {u"Compare with File...", std::nullopt},
       {u"Compare with Controller", std::nullopt},
       {u"--", std::nullopt},
       {u"Quit", std::nullopt}},
      {{u"Trend...", std::nullopt},
       {u"Record to File...", std::nullopt},
       {u"Stop Recording", std::nullopt}},
      {{u"About Qelvo User App", std::nullopt}},
  };
  EXPECT_EQ(items, expected);
  // Menu commands never share a number with a control of the window.
  for (const int id : MenuCommandIds())
    EXPECT_EQ(MainWindowTemplate().Find(id), nullptr) << id;
}

}  // namespace
}  // namespace qelvo::app
