#include "pages/vehicle_page.h"

#include <utility>

#include "pages/item_codec.h"
#include "pages/page_controls.h"
#include "ui/item_slots.h"

namespace qelvo::pages {

CVehicleDlg::CVehicleDlg(PageContext context, std::function<int()> runZeroDialog)
    : ParameterPage(PageKind::Vehicle, context), runZeroDialog_(std::move(runZeroDialog)) {}

std::vector<int> CVehicleDlg::FlagBoxRows() const {
  return ShownRows(context_.tables, FlagRowRange(context_.tables), kFlagBoxCount);
}

void CVehicleDlg::OnShown(bool shown) {
  // The caption is set whether or not an image has been read.
  if (ui::Dialog* dialog = window())
    dialog->SetText(kReadZeroButtonId, kReadZeroCaption);
  ParameterPage::OnShown(shown);
}

void CVehicleDlg::OnClicked(int id) {
  ui::Dialog* dialog = window();
  if (dialog == nullptr)
    return;
  if (id == kReadZeroButtonId) {
    // The page is not collected first: closing the dialog with Cancel shows the image
    // again, zero points included, and drops what was typed here.
    const int result = runZeroDialog_ ? runZeroDialog_() : ui::kResultCancel;
    if (result == ui::kResultCancel)
      OnShown(true);
    return;
  }
  const std::vector<int> rows = FlagBoxRows();
  const int box = id - kFirstFlagBoxId;
  if (box >= 0 && box < static_cast<int>(rows.size()))
    dialog->SetText(ui::kTipsAreaId, context_.tables.params[rows[box]].tips);
}

void CVehicleDlg::PlaceFlagBoxes(ui::Dialog& dialog) {
  const std::vector<int> rows = FlagBoxRows();
  for (int box = 0; box < static_cast<int>(rows.size()); ++box) {
    const catalogue::ParamItem& item = context_.tables.params[rows[box]];
    const int id = kFirstFlagBoxId + box;
    dialog.SetText(id, item.name);
    dialog.SetControlVisible(id, true);
    dialog.SetEnabled(id, item.editable());
    dialog.SetAccessibleName(id, item.name);
  }
}

void CVehicleDlg::FillFlagBoxes(ui::Dialog& dialog) {
  const std::vector<int> rows = FlagBoxRows();
  for (int box = 0; box < static_cast<int>(rows.size()); ++box) {
    const catalogue::ParamItem& item = context_.tables.params[rows[box]];
    // Only bit items carry a mark; a flag row of another kind owns a box that is never set.
    if (item.layout.kind() == catalogue::ItemKind::Bit)
      dialog.SetChecked(kFirstFlagBoxId + box, ReadFlagBit(context_.image, item) == 1);
  }
}

void CVehicleDlg::CollectFlagBoxes(ui::Dialog& dialog) {
  // Disabled boxes are written too: they hold what the fill gave them, so their bits stay.
  const std::vector<int> rows = FlagBoxRows();
  for (int box = 0; box < static_cast<int>(rows.size()); ++box) {
    const catalogue::ParamItem& item = context_.tables.params[rows[box]];
    if (item.layout.kind() == catalogue::ItemKind::Bit)
      WriteFlagBit(context_.image, item, dialog.Checked(kFirstFlagBoxId + box) ? 1 : 0);
  }
}

void CVehicleDlg::ResetFlagBoxes(ui::Dialog& dialog) {
  for (int box = 0; box < kFlagBoxCount; ++box) {
    const int id = kFirstFlagBoxId + box;
    dialog.SetControlVisible(id, false);
    dialog.SetEnabled(id, true);
    dialog.SetChecked(id, false);
  }
}

}  // namespace qelvo::pages
