#pragma once

#include <functional>
#include <vector>

#include "pages/parameter_page.h"

namespace qelvo::pages {

inline constexpr char16_t kReadZeroCaption[] = u"ReadZero";

// The Vehicle page: the 16 flag rows as check boxes, item slots from row 16 on, and the
// ReadZero button that opens the zero-point dialog.
class CVehicleDlg final : public ParameterPage {
 public:
  // runZeroDialog runs the zero-point dialog modally and returns its result
  // (ui::kResultOk or ui::kResultCancel).
  CVehicleDlg(PageContext context, std::function<int()> runZeroDialog);

  void OnShown(bool shown) override;
  void OnClicked(int id) override;

 private:
  void PlaceFlagBoxes(ui::Dialog& dialog) override;
  void FillFlagBoxes(ui::Dialog& dialog) override;
  void CollectFlagBoxes(ui::Dialog& dialog) override;
  void ResetFlagBoxes(ui::Dialog& dialog) override;

  // The flag rows that own flag boxes 0, 1, ...
  std::vector<int> FlagBoxRows() const;

  std::function<int()> runZeroDialog_;
};

}  // namespace qelvo::pages
