#include "app/startup_report.h"

#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "app/options.h"
#include "app/window_program.h"
#include "pages/page_controls.h"
#include "ui/headless/headless_backend.h"

namespace qelvo::app {
namespace {

// The simulated controller's start-up, with pages switched away from the Vehicle page and
// back: one report, once the main window is up with the Vehicle page, and no motor warning box.
TEST(StartupReport, ToldOnceWhenTheMainWindowFirstShowsTheVehiclePage) {
  Options options;
  options.simulate = "";
  WindowProgram::Started started = WindowProgram::Start(options);
  ASSERT_TRUE(started.program) << started.error;

  ui::HeadlessBackend backend;
  int reports = 0;
  bool shownWhenReported = false;
  StartupReport report(backend, [&] {
    ++reports;
    const ui::HeadlessDialog* window = backend.FindDialog(kMainWindowTemplateId);
    const ui::HeadlessDialog* vehicle = backend.FindDialog(pages::kVehiclePageTemplateId);
    shownWhenReported =
        window != nullptr && window->IsShown() && vehicle != nullptr && vehicle->IsShown();
  });
  int reportsWhenUp = 0;
  backend.OnModal(kMainWindowTemplateId, [&](ui::HeadlessDialog& window) {
    reportsWhenUp = reports;
    window.Click(kControlButtonId);
    window.Click(kVehicleButtonId);
    window.EndModal(ui::kResultCancel);
  });

  EXPECT_EQ(started.program->Run(report), RunEnd::kMainWindowClosed);
  EXPECT_EQ(reportsWhenUp, 1);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(shownWhenReported);
  EXPECT_TRUE(backend.Messages().empty());
}

}  // namespace
}  // namespace qelvo::app
