#pragma once

#include <memory>
#include <vector>

#include "catalogue/tables.h"
#include "monitor/trend_history.h"
#include "ui/dialog.h"

namespace qelvo::monitor {

// The trend window (template 170): a window of its own over the main window, with the trend
// of the items whose boxes are checked (the first one at first). The close box and Esc hide
// it; its owner destroys it when the monitor stops.
class TrendWindow final : public ui::DialogEvents {
 public:
  TrendWindow(ui::Backend& backend, const catalogue::DescriptionTables& tables,
              const TrendHistory& history);
  ~TrendWindow() override = default;
  TrendWindow(const TrendWindow&) = delete;
  TrendWindow& operator=(const TrendWindow&) = delete;

  // Creates the window owned by `owner` the first time, then shows it with the history drawn.
  void Open(ui::Dialog& owner);
  bool IsShown() const { return dialog_ && dialog_->IsShown(); }
  // Draws the history as it is now, while the window is shown.
  void Redraw();

  ui::Dialog* window() const { return dialog_.get(); }

  void OnClicked(int id) override;
  void OnCloseRequested() override;
  void OnCancelKey() override;

 private:
  void Create(ui::Dialog& owner);

  ui::Backend& backend_;
  const catalogue::DescriptionTables& tables_;
  const TrendHistory& history_;
  std::vector<int> items_;  // the item each box in use stands for
  std::unique_ptr<ui::Dialog> dialog_;
};

}  // namespace qelvo::monitor
