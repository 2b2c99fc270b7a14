/*
 * Builds, once, the dialog template of a popup trend window: a trend control across the top and
 * kItemBoxes hidden check boxes in a grid below it. The boxes are placed column by column, so each
 * column fills to Rows() boxes before the next one begins. TrendWindowTemplate keeps the result in
 * a function-local static, so every caller gets the same template object.
 */
#include "monitor/trend_window_template.h"

#include "monitor/trend_window_controls.h"
#include "ui/make_control.h"
#include "ui/placeholder_captions.h"

namespace qelvo::monitor {

namespace {

constexpr ui::Rect kTrendPlace{5, 5, 450, 180};

// The boxes under the trend fill columns top to bottom, as the monitor page's items do.
struct BoxGrid {
  int left, top;
  int columns;
  int pitchX, pitchY;
  int width, height;

  // Rounds up: with 4 columns and, say, 10 boxes, (10 + 3) / 4 gives 3 rows.
  constexpr int Rows() const { return (kItemBoxes + columns - 1) / columns; }
};
// The grid's top of 191 lies just below the trend's bottom edge at 5 + 180 = 185.
constexpr BoxGrid kBoxes{
    .left = 5, .top = 191, .columns = 4, .pitchX = 112, .pitchY = 11, .width = 108, .height = 10};

ui::DialogTemplate Build() {
  ui::DialogTemplate t{.id = kTrendWindowTemplateId,
                       .width = 460,
                       .height = 330,
                       .caption = u"Trend",
                       .font = {.points = 9},
                       .style = ui::WindowStyle::Popup,
                       .icon = {},
                       .controls = {},
                       .menuBar = {}};
  t.controls.push_back(ui::MakeControl(kTrendControlId, ui::ControlKind::Trend, kTrendPlace.x,
                                       kTrendPlace.y, kTrendPlace.width, kTrendPlace.height));
  for (int box = 0; box < kItemBoxes; ++box) {
    // Column-major placement: with 3 rows, box 5 goes to column 5 / 3 = 1, row 5 % 3 = 2.
    const int column = box / kBoxes.Rows();
    const int row = box % kBoxes.Rows();
    t.controls.push_back(ui::MakeControl(
        ItemBoxId(box), ui::ControlKind::CheckBox, kBoxes.left + column * kBoxes.pitchX,
        kBoxes.top + row * kBoxes.pitchY, kBoxes.width, kBoxes.height, ui::kCheckBoxPlaceholder,
        /*visible=*/false));
  }
  return t;
}

}  // namespace

const ui::DialogTemplate& TrendWindowTemplate() {
  static const ui::DialogTemplate kTemplate = Build();
  return kTemplate;
}

}  // namespace qelvo::monitor
