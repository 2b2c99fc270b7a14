// The main window's menu bar: which items can act in each state of the window, Quit and
// About.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "app/main_window_controls.h"
#include "app/main_window_menu.h"
#include "app/messages.h"
#include "text/utf.h"

namespace qelvo::app::testing {
namespace {

using ::testing::ElementsAre;
using ui::Answer;

// This returns ids in MenuCommandIds order, so every expected vector must list ids in that order.
std::vector<int> EnabledItems(const ui::HeadlessDialog& w) {
  std::vector<int> enabled;
  for (const int id : MenuCommandIds())
    if (w.MenuItemEnabled(id))
      enabled.push_back(id);
  return enabled;
}

// With settings read and Monitor not shown, all items except Trend, Record to File and Stop
// Recording are enabled.
const std::vector<int> kSettingsShown = {
    kOpenSettingsCommand,          kSaveSettingsCommand, kCompareWithFileCommand,
    kCompareWithControllerCommand, kQuitCommand,         kAboutCommand};
// On Monitor, Compare with Controller is disabled while Trend and Record to File are enabled.
const std::vector<int> kMonitorShown = {
    kOpenSettingsCommand, kSaveSettingsCommand, kCompareWithFileCommand,
    kQuitCommand,         kTrendCommand,        kRecordToFileCommand,
    kAboutCommand};
// Until settings are read, only Quit and About can act.
const std::vector<int> kNothingRead = {kQuitCommand, kAboutCommand};

void FailEveryRead(AppHarness& h) {
  sim::Faults faults;
  faults.badChecksum = true;
  faults.onlyCommand = link::command::kReadBlock;
  h.line->controller().SetFaults(faults);
}

TEST(MainWindowMenu, ItemsActOnlyWhenTheWindowCan) {
  const struct {
    const char* name;
    std::function<void(AppHarness&, ui::HeadlessDialog&)> act;
    std::vector<int> enabled;
  } kCases[] = {
      {"after the start-up", [](AppHarness&, ui::HeadlessDialog&) {}, kSettingsShown},
      {"on the Monitor page, nothing else exchanges",
       [](AppHarness&, ui::HeadlessDialog& w) { w.Click(kMonitorButtonId); }, kMonitorShown},
      {"back from the Monitor page",
       [](AppHarness&, ui::HeadlessDialog& w) {
         w.Click(kMonitorButtonId);
         w.Click(kControlButtonId);
       },
       kSettingsShown},
      {"the exit question cancelled on the Monitor page",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         w.Click(kMonitorButtonId);
         h.backend.QueueAnswers({Answer::Cancel});
         w.RequestClose();
       },
       kMonitorShown},
      {"after a Write, with no page shown",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         // Ok answers the question that Write raises. The window is then left with no page shown,
         // yet the settings items stay enabled.
         h.backend.QueueAnswers({Answer::Ok});
         w.Click(kWriteButtonId);
       },
       kSettingsShown},
      {"after a failed Read, nothing but Quit and About",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         FailEveryRead(h);
         // Cancel answers the read-error message that the failing Read brings up.
         h.backend.QueueAnswers({Answer::Cancel});
         w.Click(kReadButtonId);
       },
       kNothingRead},
      {"a Read that succeeds again brings them back",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         FailEveryRead(h);
         h.backend.QueueAnswers({Answer::Cancel});
         w.Click(kReadButtonId);
         // An empty Faults removes the bad checksum, so the second Read succeeds.
         h.line->controller().SetFaults({});
         w.Click(kReadButtonId);
       },
       kSettingsShown},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh harness per case keeps faults from one case out of the next.
    AppHarness h;
    h.UseSimulator();
    std::vector<int> seen;
    h.RunMainWindow([&](ui::HeadlessDialog& w) {
      c.act(h, w);
      seen = EnabledItems(w);
    });
    EXPECT_EQ(seen, c.enabled);
  }
}

TEST(MainWindowMenu, ADisabledItemDoesNothing) {
  AppHarness h;
  h.UseSimulator();
  h.RunMainWindow([&](ui::HeadlessDialog& w) {
    w.Click(kMonitorButtonId);
    h.line->ClearLog();
    h.backend.ClearMessages();
    // ChooseMenuItem reports false for a disabled item.
    EXPECT_FALSE(w.ChooseMenuItem(kCompareWithControllerCommand));
    // Calling OnMenuCommand directly skips the menu's enabled state. The command must still do
    // nothing: no message, no list, and the page unchanged.
    h.mainWindow->OnMenuCommand(kCompareWithControllerCommand);
    // Stop Recording arrives here while nothing is recording.
    h.mainWindow->OnMenuCommand(kStopRecordingCommand);
    EXPECT_TRUE(h.backend.Messages().empty());
    EXPECT_TRUE(h.backend.Lists().empty());
    EXPECT_EQ(h.mainWindow->currentPage(), kMonitorPage);
  });
}

TEST(MainWindowMenu, QuitEndsTheWindowAtOnceLikeTheQuitButton) {
  AppHarness h;
  h.UseSimulator();
  bool open = true;
  NotificationLog log;
  h.RunMainWindow([&](ui::HeadlessDialog& w) {
    h.backend.ClearMessages();
    h.pages.log.clear();
    EXPECT_TRUE(w.ChooseMenuItem(kQuitCommand));
    open = w.IsShown();
    log = h.pages.log;
  });
  EXPECT_FALSE(open);
  EXPECT_TRUE(h.backend.Messages().empty()) << "no exit question";
  // An empty log shows that Quit does not hide the page (no "1-") before the window ends.
  EXPECT_TRUE(log.empty()) << "the page is hidden only as the window goes";
}

TEST(MainWindowMenu, AboutNamesTheVersionThePortAndTheController) {
  AppHarness h;
  h.UseSimulator();
  h.RunMainWindow([&](ui::HeadlessDialog& w) {
    h.backend.ClearMessages();
    h.line->ClearLog();
    EXPECT_TRUE(w.ChooseMenuItem(kAboutCommand));
  });
  ASSERT_EQ(h.backend.Messages().size(), 1u);
  const ui::MessageRecord& about = h.backend.Messages()[0];
  const std::string port = h.line->path();
  // The text joins QELVO_VERSION, the line's port path and the simulated controller's identity.
  // Each byte of the path is widened to one char16_t.
  EXPECT_EQ(about.text, u"Qelvo User App " + text::FromUtf8(QELVO_VERSION) + u"\n\nPort: " +
                            std::u16string(port.begin(), port.end()) +
                            u"\nModule Name: AQV48S01\nFamily: QV\nSoftware Version: "
                            u"0x0109\nTable: 165");
  EXPECT_EQ(about.buttons, ui::Buttons::Ok);
  EXPECT_TRUE(h.line->Commands().empty()) << "About asks the controller nothing";
}

// MenuItemEnabledIn works from the situation alone, without a window. The designated initializers
// leave unnamed flags false.
TEST(MainMenuRules, FollowTheReadTheMonitorAndTheRecording) {
  const struct {
    MenuSituation situation;
    std::vector<int> enabled;
  } kCases[] = {
      {{.settingsRead = false}, kNothingRead},
      {{.settingsRead = false, .recording = true},
       {kQuitCommand, kStopRecordingCommand, kAboutCommand}},
      {{.settingsRead = true}, kSettingsShown},
      {{.settingsRead = true, .monitorRuns = true}, kMonitorShown},
      {{.settingsRead = true, .monitorRuns = true, .recording = true},
       {kOpenSettingsCommand, kSaveSettingsCommand, kCompareWithFileCommand, kQuitCommand,
        kTrendCommand, kStopRecordingCommand, kAboutCommand}},
  };
  for (const auto& c : kCases) {
    std::vector<int> enabled;
    for (const int id : MenuCommandIds())
      if (MenuItemEnabledIn(id, c.situation))
        enabled.push_back(id);
    EXPECT_EQ(enabled, c.enabled);
  }
  // Id 0 is not a menu command, so it is disabled even once settings are read.
  EXPECT_FALSE(MenuItemEnabledIn(0, {.settingsRead = true}));
}

}  // namespace
}  // namespace qelvo::app::testing
