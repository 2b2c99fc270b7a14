#include "pages/page_templates.h"

#include <array>

#include "pages/page_controls.h"
#include "ui/child_page_template.h"
#include "ui/item_slots.h"
#include "ui/make_control.h"
#include "ui/placeholder_captions.h"

namespace qelvo::pages {

namespace {

using ui::ControlKind;

// Where the tips area stands in the tab order.
enum class TipsPlace { First, Last };

struct PageLayout {
  PageKind kind;
  ui::Column2Place column2;
  TipsPlace tips;
};

// In the order of PageKind.
constexpr std::array<PageLayout, 4> kLayouts = {{
    {PageKind::Vehicle, {255, 334}, TipsPlace::First},
    {PageKind::Control, {258, 337}, TipsPlace::First},
    {PageKind::Motor, {254, 333}, TipsPlace::Last},
    {PageKind::Com, {258, 337}, TipsPlace::First},
}};
constexpr bool LayoutsInKindOrder() {
  for (std::size_t i = 0; i < kLayouts.size(); ++i)
    if (static_cast<std::size_t>(kLayouts[i].kind) != i)
      return false;
  return true;
}
static_assert(LayoutsInKindOrder());

// The Vehicle page's flag check boxes stand in a column where the grid's third would be, one
// row down; the last stands a little apart, by the zero-point button.
constexpr int kFlagBoxX = 268;
constexpr int kFlagBoxTop = 30;
constexpr int kLastFlagBoxX = 269;
constexpr int kLastFlagBoxY = 245;
constexpr int kFlagBoxWidth = 122;
constexpr int kFlagBoxHeight = 10;
// Vehicle carries only the first slot of column 2, after its check boxes in the tab order.
constexpr int kVehicleGridSlots = SlotCount(PageKind::Vehicle) - 1;

void AddFlagBoxes(std::vector<ui::ControlTemplate>& controls) {
  for (int k = 0; k < kFlagBoxCount; ++k) {
    const bool last = k == kFlagBoxCount - 1;
    controls.push_back(ui::MakeControl(kFirstFlagBoxId + k, ControlKind::CheckBox,
                                       last ? kLastFlagBoxX : kFlagBoxX,
                                       last ? kLastFlagBoxY : kFlagBoxTop + ui::kSlotRowPitch * k,
                                       kFlagBoxWidth, kFlagBoxHeight, ui::kCheckBoxPlaceholder,
                                       /*visible=*/false));
  }
}

ui::ControlTemplate ReadZeroButton() {
  return ui::MakeControl(kReadZeroButtonId, ControlKind::PushButton, 329, 234, 41, 12,
                         ui::kButtonPlaceholder);
}

ui::DialogTemplate Build(const PageLayout& layout) {
  ui::DialogTemplate t = ui::EmptyChildPage(TemplateIdOf(layout.kind));
  auto& controls = t.controls;
  if (layout.tips == TipsPlace::First)
    controls.push_back(ui::TipsArea());
  if (layout.kind == PageKind::Vehicle) {
    for (int s = 0; s < kVehicleGridSlots; ++s)
      ui::AddItemSlot(controls, s, layout.column2);
    AddFlagBoxes(controls);
    controls.push_back(ReadZeroButton());
    ui::AddItemSlot(controls, kVehicleGridSlots, layout.column2);
  } else {
    for (int s = 0; s < SlotCount(layout.kind); ++s)
      ui::AddItemSlot(controls, s, layout.column2);
  }
  if (layout.tips == TipsPlace::Last)
    controls.push_back(ui::TipsArea());
  return t;
}

const std::array<ui::DialogTemplate, kLayouts.size()>& AllPageTemplates() {
  static const auto kTemplates = [] {
    std::array<ui::DialogTemplate, kLayouts.size()> all;
    for (std::size_t i = 0; i < kLayouts.size(); ++i)
      all[i] = Build(kLayouts[i]);
    return all;
  }();
  return kTemplates;
}

}  // namespace

const ui::DialogTemplate& PageTemplate(PageKind kind) {
  return AllPageTemplates().at(static_cast<std::size_t>(kind));
}

}  // namespace qelvo::pages
