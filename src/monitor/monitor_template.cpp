#include "monitor/monitor_template.h"

#include "monitor/monitor_controls.h"
#include "ui/child_page_template.h"
#include "ui/item_slots.h"

namespace qelvo::monitor {

namespace {

constexpr ui::Column2Place kColumn2{254, 333};

// The edit of the first row of column 1 reaches across the first row of column 2: it holds
// the fault text, and the built-in table's 32 items leave slot 32 beside it empty.
constexpr int kFaultEditSlot = ui::kSlotRowsPerColumn;
constexpr int kFaultEditWidth = 191;

ui::DialogTemplate Build() {
  ui::DialogTemplate t = ui::EmptyChildPage(kMonitorPageTemplateId);
  t.controls.push_back(ui::TipsArea());
  for (int s = 0; s < ui::kGridSlotCount; ++s)
    ui::AddItemSlot(t.controls, s, kColumn2);
  for (auto& c : t.controls) {
    if (c.id == ui::SlotEditId(kFaultEditSlot))
      c.width = kFaultEditWidth;
    // The grid's last slot is the always visible status row.
    if (c.id == kStatusLabelId) {
      c.visible = true;
      c.align = ui::TextAlign::Right;
    }
    if (c.id == kStatusBoxId)
      c.visible = true;
  }
  return t;
}

}  // namespace

const ui::DialogTemplate& MonitorPageTemplate() {
  static const ui::DialogTemplate kTemplate = Build();
  return kTemplate;
}

}  // namespace qelvo::monitor
