/*
 * Runs the window program without real windows. Start is checked to refuse bad options with an
 * error that names the option. A simulated run on the headless backend is driven through the motor
 * warning to the Vehicle page and checked to leave a trace. StandardPageFactory is checked to put
 * each page on its own template.
 */
#include "app/window_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/main_window_controls.h"
#include "app/options.h"
#include "app/pages/standard_page_factory.h"
#include "app/run_state.h"
#include "support/temp_dir.h"
#include "ui/headless/headless_backend.h"
#include "ui/test_templates.h"

namespace qelvo::app {
namespace {

TEST(WindowProgram, WhatCannotStartNamesItsOption) {
  const test_support::TempDir dir;
  // A folder that does not exist inside a fresh temporary one, so the trace file cannot be created
  // there.
  const std::string unwritable = (dir.path() / "no-such-folder" / "run.trace").string();
  const struct {
    const char* name;
    std::optional<std::string> simulate;
    std::string traceFile;
    std::string errorStart;
  } kCases[] = {
      {"unknown family", "XX", "", "--simulate=XX: "},
      {"trace file in a missing folder", std::nullopt, unwritable, "--trace " + unwritable + ": "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.simulate = c.simulate;
    options.traceFile = c.traceFile;
    const WindowProgram::Started started = WindowProgram::Start(options);
    EXPECT_EQ(started.program, nullptr);
    // rfind with position 0 is a starts-with test: for simulate XX the error must begin with
    // "--simulate=XX: ".
    EXPECT_EQ(started.error.rfind(c.errorStart, 0), 0u) << started.error;
  }
}

// What `qelvo-user-app --simulate --trace FILE` runs, on the headless dialogs.
TEST(WindowProgram, RunsTheSimulatedControllerToTheVehiclePageAndTracesTheLine) {
  const test_support::TempDir dir;
  const std::filesystem::path trace = dir.path() / "run.trace";
  Options options;
  // An engaged but empty simulate value, unlike the nullopt of the failing case, stands for
  // --simulate with no family.
  options.simulate = "";
  options.traceFile = trace.string();
  WindowProgram::Started started = WindowProgram::Start(options);
  ASSERT_TRUE(started.program) << started.error;

  ui::HeadlessBackend backend;
  backend.QueueAnswers({ui::Answer::Yes});  // the motor warning
  bool vehicleShown = false;
  // When the main window goes modal, the callback records whether page dialog 107 is shown. It
  // then ends the modal with Cancel, which Run is expected to report as kMainWindowClosed.
  backend.OnModal(kMainWindowTemplateId, [&](ui::HeadlessDialog& window) {
    const ui::HeadlessDialog* vehicle = backend.FindDialog(107);
    vehicleShown = vehicle != nullptr && vehicle->IsShown();
    window.EndModal(ui::kResultCancel);
  });
  EXPECT_EQ(started.program->Run(backend), RunEnd::kMainWindowClosed);
  EXPECT_TRUE(vehicleShown);
  EXPECT_TRUE(started.program->state().imageValid);
  EXPECT_TRUE(started.program->state().tablesLoaded);

  // The program is destroyed before the trace file's size is read.
  started.program.reset();
  EXPECT_GT(std::filesystem::file_size(trace), 0u);
}

TEST(StandardPageFactory, MakesEachPageOnItsTemplate) {
  ui::HeadlessBackend backend;
  const ui::DialogTemplate parentTemplate = ui::testing::PageAreaParent();
  ui::DialogEvents parentEvents;
  const auto parent = backend.CreateDialog(parentTemplate, parentEvents);
  const auto state = std::make_unique<RunState>();
  StandardPageFactory factory(backend, *state);
  const int kTemplates[] = {107, 108, 109, 110, 111};
  for (int pageIndex = kVehiclePage; pageIndex <= kPageCount; ++pageIndex) {
    SCOPED_TRACE(pageIndex);
    const auto page = factory.MakePage(pageIndex);
    ASSERT_NE(page, nullptr);
    // The page has a window only after CreateWindow places it in the parent's page area.
    page->CreateWindow(backend, *parent, ui::testing::kPageArea);
    // The template of page index i is expected at kTemplates[i - 1].
    EXPECT_EQ(page->window()->Template().id, kTemplates[pageIndex - 1]);
  }
}

}  // namespace
}  // namespace qelvo::app
