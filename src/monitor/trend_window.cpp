/*
 * Shows the trend history in a dialog made on the first Open. Each number item gets one check box,
 * up to kItemBoxes, and every redraw plots the checked ones in box order. The close box and Esc
 * only hide the dialog, so the check marks last until the window object is destroyed.
 */
#include "monitor/trend_window.h"

#include "monitor/trend_window_controls.h"
#include "monitor/trend_window_template.h"

namespace qelvo::monitor {

namespace {

constexpr std::u16string_view kCaption = u"Trend";

}  // namespace

TrendWindow::TrendWindow(ui::Backend& backend, const catalogue::DescriptionTables& tables,
                         const TrendHistory& history)
    : backend_(backend), tables_(tables), history_(history) {}

void TrendWindow::Open(ui::Dialog& owner) {
  if (!dialog_)
    Create(owner);
  dialog_->Show();
  Redraw();
}

void TrendWindow::Create(ui::Dialog& owner) {
  dialog_ = backend_.CreateDialog(TrendWindowTemplate(), *this, &owner);
  dialog_->SetCaption(kCaption);
  items_ = TrendItems(tables_);
  // Items beyond kItemBoxes get no box and are never drawn.
  for (int box = 0; box < static_cast<int>(items_.size()) && box < kItemBoxes; ++box) {
    dialog_->SetText(ItemBoxId(box), tables_.monitor[items_[box]].name);
    dialog_->SetControlVisible(ItemBoxId(box), true);
  }
  if (!items_.empty())
    dialog_->SetChecked(ItemBoxId(0), true);
}

void TrendWindow::Redraw() {
  // Ticks draw nothing while the window is hidden; Open draws once it shows the window again.
  if (!IsShown())
    return;
  std::vector<int> chosen;
  for (int box = 0; box < static_cast<int>(items_.size()) && box < kItemBoxes; ++box)
    if (dialog_->Checked(ItemBoxId(box)))
      chosen.push_back(items_[box]);
  dialog_->SetTrend(kTrendControlId, history_.Plot(chosen));
}

void TrendWindow::OnClicked(int /*id*/) {
  Redraw();
}

void TrendWindow::OnCloseRequested() {
  dialog_->Hide();
}

void TrendWindow::OnCancelKey() {
  dialog_->Hide();
}

}  // namespace qelvo::monitor
