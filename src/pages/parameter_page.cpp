/*
 * Runs a parameter page through its window's life. The window is made from its kind's template,
 * and labels and edits are set up on the first show after a table load. Values are written into
 * the edits on show and read back into the shared image on hide. pageValid_ is cleared on every
 * show or hide with a valid image, and set again only when a hide's collection stores every row
 * without refusal. Flag check boxes are handled by the virtual hooks, which are called at the same
 * points.
 */
#include "pages/parameter_page.h"

#include "pages/item_codec.h"
#include "pages/page_controls.h"
#include "pages/page_templates.h"
#include "pages/row_collection.h"
#include "ui/item_slots.h"

namespace qelvo::pages {

ParameterPage::ParameterPage(PageKind kind, PageContext context) : kind_(kind), context_(context) {}

void ParameterPage::CreateWindow(ui::Backend& backend, ui::Dialog& parent, ui::Rect place) {
  window_ = backend.CreateDialog(PageTemplate(kind_), *this, &parent, place);
  window_->SetTextColor(ui::kTipsAreaId, ui::kTipsBlue);
}

std::vector<int> ParameterPage::SlotRows() const {
  return ShownRows(context_.tables, SlotRowRange(kind_, context_.tables), SlotCount(kind_));
}

void ParameterPage::TablesReloaded() {
  // Labels are placed again on the next show, this time against the new table.
  labelsPlaced_ = false;
  ui::Dialog* dialog = window();
  if (dialog == nullptr)
    return;
  // The new table may show fewer rows: slots of the old one must not linger.
  for (int slot = 0; slot < SlotCount(kind_); ++slot) {
    dialog->SetControlVisible(ui::SlotLabelId(slot), false);
    dialog->SetControlVisible(ui::SlotEditId(slot), false);
    // Edits are re-enabled and emptied here; PlaceLabels then sets visibility and enabling again
    // for the rows the new table shows.
    dialog->SetEnabled(ui::SlotEditId(slot), true);
    dialog->SetText(ui::SlotEditId(slot), u"");
  }
  ResetFlagBoxes(*dialog);
}

void ParameterPage::OnShown(bool shown) {
  // The hide notification of a page being destroyed arrives after its window is gone;
  // nothing is left to collect then.
  ui::Dialog* dialog = window();
  // Without a valid image nothing is placed, filled or collected, and pageValid_ keeps its last
  // value.
  if (dialog == nullptr || !context_.imageValid)
    return;
  if (!labelsPlaced_) {
    PlaceLabels(*dialog);
    labelsPlaced_ = true;
  }
  // A show clears the flag too, so the page reads as invalid until a later hide collects it
  // without refusal.
  pageValid_ = false;
  if (shown)
    Fill(*dialog);
  else
    Collect(*dialog);
}

void ParameterPage::PlaceLabels(ui::Dialog& dialog) {
  PlaceFlagBoxes(dialog);
  const std::vector<int> rows = SlotRows();
  for (int slot = 0; slot < static_cast<int>(rows.size()); ++slot) {
    const catalogue::ParamItem& item = context_.tables.params[rows[slot]];
    dialog.SetText(ui::SlotLabelId(slot), item.name);
    dialog.SetControlVisible(ui::SlotLabelId(slot), true);
    dialog.SetControlVisible(ui::SlotEditId(slot), true);
    dialog.SetEnabled(ui::SlotEditId(slot), item.editable());
    dialog.SetAccessibleName(ui::SlotEditId(slot), item.name);
  }
}

void ParameterPage::Fill(ui::Dialog& dialog) {
  FillFlagBoxes(dialog);
  const std::vector<int> rows = SlotRows();
  for (int slot = 0; slot < static_cast<int>(rows.size()); ++slot) {
    const catalogue::ParamItem& item = context_.tables.params[rows[slot]];
    // Flag and other rows in an item slot keep their edit as it is.
    const catalogue::ItemKind kind = item.layout.kind();
    if (kind != catalogue::ItemKind::Byte && kind != catalogue::ItemKind::Bytes)
      continue;
    dialog.SetText(ui::SlotEditId(slot), FormatItemValue(context_.image, item).value_or(u""));
  }
}

void ParameterPage::Collect(ui::Dialog& dialog) {
  // The flags go first, so a refused edit never loses a changed flag.
  CollectFlagBoxes(dialog);
  const std::vector<int> rows = SlotRows();
  for (int slot = 0; slot < static_cast<int>(rows.size()); ++slot) {
    const catalogue::ParamItem& item = context_.tables.params[rows[slot]];
    // Rows stored before a refused one stay in the image. The rest of the page is not collected,
    // and pageValid_ stays false.
    if (CollectRow(context_.image, item, dialog.Text(ui::SlotEditId(slot))) ==
        CollectOutcome::Refused) {
      context_.backend.ShowMessage(RangeMessage(item), ui::Buttons::Ok, ui::Icon::Exclamation);
      return;
    }
  }
  pageValid_ = true;
}

void ParameterPage::OnEditFocus(int id) {
  ui::Dialog* dialog = window();
  const std::optional<int> slot = ui::SlotOfEdit(id);
  // Ids that are not slot edits, and edit ids above the page's last help edit, leave the tips area
  // as it is.
  if (dialog == nullptr || !slot || id > LastHelpEditId(kind_))
    return;
  const std::vector<int> rows = SlotRows();
  // A focused slot past the shown rows has no item to describe.
  if (*slot >= static_cast<int>(rows.size()))
    return;
  dialog->SetText(ui::kTipsAreaId, HelpText(context_.tables.params[rows[*slot]]));
}

}  // namespace qelvo::pages
