/*
 * Builds a main-window page from its index. Every page but the monitor shares one context of
 * backend, tables, image and image-valid flag drawn from the run state. The monitor gets its own
 * context, with the link and the tick feed. The Vehicle page also gets a callback that opens the
 * zero-point dialog modally.
 */
#include "app/pages/standard_page_factory.h"

#include "app/main_window_controls.h"
#include "monitor/monitor_page.h"
#include "pages/parameter_page.h"
#include "pages/vehicle_page.h"
#include "zero/zero_dialog.h"

namespace qelvo::app {

std::unique_ptr<ui::PageWindow> StandardPageFactory::MakePage(int pageIndex) {
  const pages::PageContext context{.backend = backend_,
                                   .tables = state_.tables,
                                   .image = state_.image,
                                   .imageValid = state_.imageValid};
  switch (pageIndex) {
    case kVehiclePage:
      // The lambda captures this, so the factory must outlive the Vehicle page; the page receives
      // the dialog's DoModal result.
      return std::make_unique<pages::CVehicleDlg>(context, [this] { return RunZeroDialog(); });
    case kControlPage:
      return std::make_unique<pages::CControlDlg>(context);
    case kMotorPage:
      return std::make_unique<pages::CMotorDlg>(context);
    case kMonitorPage:
      return std::make_unique<monitor::CMonitor1Dlg>(
          monitor::MonitorContext{.backend = backend_,
                                  .link = state_.link,
                                  .tables = state_.tables,
                                  .imageValid = state_.imageValid,
                                  .feed = &state_.tickFeed});
    case kComPage:
      return std::make_unique<pages::CCOMDlg>(context);
    // An index that no case names gives nullptr.
    default:
      return nullptr;
  }
}

int StandardPageFactory::RunZeroDialog() {
  zero::CReadZeroADdlg dialog(backend_, state_.link, state_.image, state_.keptZero);
  return dialog.DoModal();
}

}  // namespace qelvo::app
