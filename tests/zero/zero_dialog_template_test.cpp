/*
 * Checks the zero-point dialog's template against a fixed table: the size, caption, font and style
 * of the dialog, then each of its nineteen controls. The controls are compared by position, so the
 * template must list them in exactly this order. Each control is checked for id, kind, rectangle
 * in dialog units and visibility, and each edit is checked for an empty caption.
 */
#include "zero/zero_dialog_template.h"

#include <gtest/gtest.h>

#include "ui/template_checks.h"

namespace qelvo::zero {
namespace {

using ui::ControlKind;
using ui::testing::RectOf;

TEST(ZeroDialogTemplate, HasItsNineteenControls) {
  const auto& t = ZeroDialogTemplate();
  EXPECT_EQ(t.id, 166);
  EXPECT_EQ(t.width, 297);
  EXPECT_EQ(t.height, 157);
  EXPECT_EQ(t.caption, u"读零点");
  EXPECT_EQ(t.font.points, 10);
  EXPECT_TRUE(t.font.bold);
  EXPECT_EQ(t.style, ui::WindowStyle::Popup);

  const struct {
    int id;
    ControlKind kind;
    ui::Rect rect;
  } kRows[] = {
      {1342, ControlKind::PushButton, {254, 115, 35, 14}},
      {1343, ControlKind::PushButton, {254, 133, 35, 14}},
      {1359, ControlKind::Label, {17, 93, 38, 8}},
      {1360, ControlKind::Label, {17, 110, 39, 8}},
      {1361, ControlKind::Label, {17, 126, 39, 9}},
      {1344, ControlKind::Edit, {67, 90, 40, 14}},
      {1345, ControlKind::Edit, {67, 107, 40, 14}},
      {1346, ControlKind::Edit, {67, 124, 40, 14}},
      {1347, ControlKind::Edit, {112, 90, 110, 14}},
      {1348, ControlKind::Edit, {112, 107, 110, 14}},
      {1349, ControlKind::Edit, {112, 124, 111, 14}},
      {1358, ControlKind::GroupBox, {10, 78, 235, 69}},
      {1355, ControlKind::GroupBox, {9, 14, 235, 52}},
      {1356, ControlKind::Label, {18, 30, 41, 8}},
      {1357, ControlKind::Label, {18, 47, 42, 8}},
      {1350, ControlKind::Edit, {67, 27, 40, 14}},
      {1351, ControlKind::Edit, {67, 44, 40, 14}},
      {1352, ControlKind::Edit, {112, 27, 108, 14}},
      {1354, ControlKind::Edit, {112, 44, 108, 14}},
  };
  // Stop here on a count mismatch, because the loop below indexes kRows by the template's own
  // index.
  ASSERT_EQ(t.controls.size(), std::size(kRows));
  for (std::size_t i = 0; i < t.controls.size(); ++i) {
    SCOPED_TRACE(kRows[i].id);
    EXPECT_EQ(t.controls[i].id, kRows[i].id);
    EXPECT_EQ(t.controls[i].kind, kRows[i].kind);
    EXPECT_EQ(RectOf(t.controls[i]), kRows[i].rect);
    EXPECT_TRUE(t.controls[i].visible);
    if (t.controls[i].kind == ControlKind::Edit) {
      EXPECT_TRUE(t.controls[i].caption.empty());
    }
  }
}

}  // namespace
}  // namespace qelvo::zero
