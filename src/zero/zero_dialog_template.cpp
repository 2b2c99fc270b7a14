/*
 * Builds the zero-point dialog's template from a fixed table of control rows, each row turned into
 * a control by ui::MakeControl with a placeholder caption chosen by its kind. The dialog caption
 * is set here and kept; the control texts are replaced when the dialog starts. The template is
 * built once, on the first call of ZeroDialogTemplate, and every later call returns that same
 * object.
 */
#include "zero/zero_dialog_template.h"

#include "ui/make_control.h"
#include "ui/placeholder_captions.h"
#include "zero/zero_dialog_controls.h"

namespace qelvo::zero {

namespace {

using ui::ControlKind;

// Size in dialog units; every row fits inside it, e.g. the Update button ends at x 254+35=289 and
// y 133+14=147.
constexpr int kWidth = 297;
constexpr int kHeight = 157;
constexpr int kFontPoints = 10;

struct Row {
  int id;
  ControlKind kind;
  int x, y, width, height;
};

// Template order, which is the tab order.
constexpr Row kRows[] = {
    {kReadButtonId, ControlKind::PushButton, 254, 115, 35, 14},
    {kUpdateButtonId, ControlKind::PushButton, 254, 133, 35, 14},
    {kRzALabelId, ControlKind::Label, 17, 93, 38, 8},
    {kRzBLabelId, ControlKind::Label, 17, 110, 39, 8},
    {kRzCLabelId, ControlKind::Label, 17, 126, 39, 9},
    {kRzAResultEditId, ControlKind::Edit, 67, 90, 40, 14},
    {kRzBResultEditId, ControlKind::Edit, 67, 107, 40, 14},
    {kRzCResultEditId, ControlKind::Edit, 67, 124, 40, 14},
    {kRzAHistoryEditId, ControlKind::Edit, 112, 90, 110, 14},
    {kRzBHistoryEditId, ControlKind::Edit, 112, 107, 110, 14},
    {kRzCHistoryEditId, ControlKind::Edit, 112, 124, 111, 14},
    {kRzGroupId, ControlKind::GroupBox, 10, 78, 235, 69},
    {kHallGroupId, ControlKind::GroupBox, 9, 14, 235, 52},
    {kHallALabelId, ControlKind::Label, 18, 30, 41, 8},
    {kHallBLabelId, ControlKind::Label, 18, 47, 42, 8},
    {kHallAResultEditId, ControlKind::Edit, 67, 27, 40, 14},
    {kHallBResultEditId, ControlKind::Edit, 67, 44, 40, 14},
    {kHallAHistoryEditId, ControlKind::Edit, 112, 27, 108, 14},
    {kHallBHistoryEditId, ControlKind::Edit, 112, 44, 108, 14},
};

// Buttons, labels and group boxes get a placeholder caption; every other kind, here only the
// edits, starts with an empty text.
std::u16string PlaceholderFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return ui::kButtonPlaceholder;
    case ControlKind::Label:
      return ui::kStaticPlaceholder;
    case ControlKind::GroupBox:
      return ui::kGroupBoxPlaceholder;
    default:
      return {};
  }
}

ui::DialogTemplate Build() {
  ui::DialogTemplate t;
  t.id = kZeroDialogTemplateId;
  t.width = kWidth;
  t.height = kHeight;
  t.caption = u"读零点";
  t.font.points = kFontPoints;
  t.font.bold = true;
  t.style = ui::WindowStyle::Popup;
  // Controls are appended in kRows order, so the table order is the template order and the tab
  // order.
  for (const Row& r : kRows) {
    t.controls.push_back(
        ui::MakeControl(r.id, r.kind, r.x, r.y, r.width, r.height, PlaceholderFor(r.kind)));
  }
  return t;
}

}  // namespace

const ui::DialogTemplate& ZeroDialogTemplate() {
  // A function-local static, so the reference returned stays valid for the rest of the program.
  static const ui::DialogTemplate kTemplate = Build();
  return kTemplate;
}

}  // namespace qelvo::zero
