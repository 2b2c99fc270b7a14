/*
 * Drives the application's start-up through the test harness: the motor warning box, the search
 * for a controller, the first Read, and the main window with its pages. Each test queues, in
 * order, the answers the headless backend gives to message boxes. It then checks which boxes were
 * shown, the fake connection's call count and the run state. Tests that need a real exchange
 * switch the harness to the simulator, some with a chosen identity or injected faults.
 * RunMainWindow takes a callback that runs while the window is up, or nullptr where the window is
 * not expected to show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_harness.h"
#include "app/application.h"
#include "app/main_window_controls.h"
#include "app/messages.h"

namespace qelvo::app::testing {
namespace {

using ui::Answer;

// Maps message ids to their texts in the same order, for comparison with MessageTexts.
std::vector<std::u16string> TextsOf(std::initializer_list<MessageId> ids) {
  std::vector<std::u16string> texts;
  for (MessageId id : ids)
    texts.emplace_back(MessageOf(id).text);
  return texts;
}

TEST(Startup, AnythingButYesToTheWarningOpensNoWindowAndTriesNoPort) {
  // Both a No and an empty answer queue decline the warning. The empty queue shows that whatever
  // the backend answers by default does not count as Yes.
  for (const auto& answers : {std::vector<Answer>{Answer::No}, std::vector<Answer>{}}) {
    AppHarness h;
    h.backend.QueueAnswers(answers);
    CQelvoUserAppApp app(h.backend, *h.state, h.fakeConnection, h.pages);
    EXPECT_EQ(app.Run(), RunEnd::kWarningDeclined);
    // Declining happens before any attempt on the connection and before any modal window.
    EXPECT_EQ(h.fakeConnection.calls, 0);
    EXPECT_TRUE(h.backend.ModalRuns().empty());
    ASSERT_EQ(h.backend.Messages().size(), 1u);
    EXPECT_EQ(h.backend.Messages()[0].text, MessageOf(MessageId::kMotorWarning).text);
    EXPECT_EQ(h.backend.Messages()[0].buttons, ui::Buttons::YesNo);
  }
}

TEST(Startup, YesRunsTheMainWindow) {
  AppHarness h;
  h.backend.QueueAnswers({Answer::Yes, Answer::Cancel});
  CQelvoUserAppApp app(h.backend, *h.state, h.fakeConnection, h.pages);
  // The connection is tried once, and the main window's modal run happens once.
  EXPECT_EQ(app.Run(), RunEnd::kMainWindowClosed);
  EXPECT_EQ(h.fakeConnection.calls, 1);
  ASSERT_EQ(h.backend.ModalRuns().size(), 1u);
  EXPECT_EQ(h.backend.ModalRuns()[0].templateId, kMainWindowTemplateId);
}

TEST(Startup, WithoutAControllerEveryRetryTriesThePortsAgain) {
  AppHarness h;
  // Two Retries and a Cancel give three tries of the ports, each ending in a no-controller box;
  // the window never shows.
  h.backend.QueueAnswers({Answer::Retry, Answer::Retry, Answer::Cancel});
  const auto run = h.RunMainWindow(nullptr);
  EXPECT_EQ(h.fakeConnection.calls, 3);
  EXPECT_EQ(h.MessageTexts(), TextsOf({MessageId::kNoController, MessageId::kNoController,
                                       MessageId::kNoController}));
  EXPECT_FALSE(run.shown);
  EXPECT_TRUE(h.pages.templateIds.empty()) << "no page before a controller answered";
}

TEST(Startup, ARetryThatFindsTheControllerGoesOn) {
  AppHarness h;
  h.fakeConnection.answersFromCall = 2;  // answers, but nothing is behind the link: Read fails
  // Retry answers the first no-controller box. Cancel answers the read-error box that follows the
  // second call, and that ends start-up.
  h.backend.QueueAnswers({Answer::Retry, Answer::Cancel});
  const auto run = h.RunMainWindow(nullptr);
  EXPECT_EQ(h.fakeConnection.calls, 2);
  EXPECT_EQ(h.MessageTexts(), TextsOf({MessageId::kNoController, MessageId::kReadError}));
  EXPECT_FALSE(run.shown);
}

TEST(Startup, AMissingPortGivesMessage149) {
  AppHarness h;
  // A connection given a single path that does not exist finds no controller, so the only box is
  // the no-controller one.
  h.serialConnection = std::make_unique<SerialConnection>(
      h.state->link, std::vector<std::string>{"/nonexistent/qelvo-port"});
  h.backend.QueueAnswers({Answer::Cancel});
  EXPECT_FALSE(h.RunMainWindow(nullptr).shown);
  EXPECT_EQ(h.MessageTexts(), TextsOf({MessageId::kNoController}));
}

TEST(Startup, EachPortWhoseSettingsFailIsReported) {
  AppHarness h;
  // Each of the two ports whose settings fail gets its own setting-error box, before the
  // no-controller box ends the search.
  h.fakeConnection.badSettingPorts = {"/dev/ttyS0", "/dev/ttyS1"};
  h.backend.QueueAnswers({Answer::Cancel});
  h.RunMainWindow(nullptr);
  EXPECT_EQ(h.MessageTexts(), TextsOf({MessageId::kSettingError, MessageId::kSettingError,
                                       MessageId::kNoController}));
  // The exact text is checked, trailing space included, along with its OK-only buttons.
  EXPECT_EQ(h.backend.Messages()[0].text, u"RS232 setting error. ");
  EXPECT_EQ(h.backend.Messages()[0].buttons, ui::Buttons::Ok);
}

TEST(Startup, ASuccessfulStartShowsTheVehiclePageOverThePageArea) {
  AppHarness h;
  h.UseSimulator();
  bool checked = false;
  const auto run = h.RunMainWindow([&](ui::HeadlessDialog& window) {
    checked = true;
    EXPECT_EQ(h.mainWindow->currentPage(), kVehiclePage);
    EXPECT_EQ(window.Text(kStatusLineId), u"Read success!");
    EXPECT_EQ(window.TextColor(kStatusLineId), ui::kSuccessGreen);
    EXPECT_TRUE(window.Bold(kStatusLineId));
    // Every page was made hidden before the first Read; none showed before the tables.
    EXPECT_EQ(h.pages.templateIds, (std::vector<int>{107, 108, 109, 110, 111}));
    // The log holds only "1+": the Vehicle page shown once. The destroy test below shows "1-" for
    // the same page being hidden.
    EXPECT_EQ(h.pages.log, (NotificationLog{"1+"}));
    EXPECT_EQ(h.mainWindow->pageCount(), 5);
    const ui::Rect pageArea = window.ControlRect(kPageAreaId);
    // Checks the page area's rectangle, then checks that each of the five pages, recorded at
    // indices 1 to 5, is placed exactly over it.
    EXPECT_EQ(pageArea, (ui::Rect{91, 62, 400, 300}));
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(h.pages.records[i].place, pageArea) << i;
    EXPECT_TRUE(window.Enabled(kReadButtonId));
    EXPECT_TRUE(window.Enabled(kWriteButtonId));
    EXPECT_TRUE(window.ControlVisible(kComButtonId));
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(run.shown);
  EXPECT_TRUE(h.backend.Messages().empty());
  EXPECT_TRUE(h.state->tablesLoaded);
  // The simulator's default controller is covered by table 165.
  EXPECT_EQ(h.state->tables.calibrationTableId, 165);
}

TEST(Startup, SetsTheEnglishCaptions) {
  AppHarness h;
  h.UseSimulator();
  h.RunMainWindow([&](ui::HeadlessDialog& window) {
    const struct {
      int id;
      std::u16string_view caption;
    } kCaptions[] = {{1002, u"Vehicle"}, {1003, u"Control"}, {1004, u"Motor"},   {1006, u"COM"},
                     {1007, u"Read"},    {1008, u"Write"},   {1005, u"Monitor"}, {2, u"Quit"}};
    for (const auto& c : kCaptions)
      EXPECT_EQ(window.Text(c.id), c.caption) << c.id;
    EXPECT_EQ(window.Caption(), u"Qelvo User App");
  });
}

TEST(Startup, AReadFailingOnceAndRetriedEndsOnTheVehiclePage) {
  AppHarness h;
  h.UseSimulator();
  sim::Faults faults;
  // A bad checksum on block reads only, with requestCount 1: the first Read fails, and the Read
  // after the Retry succeeds and ends on the Vehicle page.
  faults.badChecksum = true;
  faults.onlyCommand = link::command::kReadBlock;
  faults.requestCount = 1;
  h.line->controller().SetFaults(faults);
  h.backend.QueueAnswers({Answer::Retry});
  bool shown = false;
  h.RunMainWindow([&](ui::HeadlessDialog& window) {
    shown = true;
    EXPECT_EQ(window.Text(kStatusLineId), u"Read success!");
    EXPECT_EQ(window.TextColor(kStatusLineId), ui::kSuccessGreen);
    EXPECT_EQ(h.mainWindow->currentPage(), kVehiclePage);
    EXPECT_TRUE(h.mainWindow->page(kVehiclePage)->IsShown());
  });
  EXPECT_TRUE(shown);
  // Only the single read-error box appears; the successful Read shows none.
  EXPECT_EQ(h.MessageTexts(), TextsOf({MessageId::kReadError}));
}

TEST(Startup, AFailedFirstReadEndsBeforeTheWindowIsShown) {
  AppHarness h;
  h.UseSimulator();
  sim::Faults faults;
  faults.badChecksum = true;
  faults.onlyCommand = link::command::kReadBlock;
  // Without requestCount every block read fails, so the Read after the Retry fails too, and Cancel
  // ends start-up.
  h.line->controller().SetFaults(faults);
  h.backend.QueueAnswers({Answer::Retry, Answer::Cancel});
  EXPECT_FALSE(h.RunMainWindow(nullptr).shown);
  EXPECT_EQ(h.MessageTexts(), TextsOf({MessageId::kReadError, MessageId::kReadError}));
  // Nothing from the failed Read is kept: no valid image, no tables, and no page notifications.
  EXPECT_FALSE(h.state->imageValid);
  EXPECT_FALSE(h.state->tablesLoaded);
  EXPECT_TRUE(h.pages.log.empty());
}

TEST(Startup, AControllerNoTableCoversEndsWithItsMessage) {
  const struct {
    const char* family;
    std::uint16_t version;
    MessageId message;
  } kCases[] = {{"XX", 0x0109, MessageId::kModelNotSupported},
                {"QV", 0x0103, MessageId::kVersionNotSupported},
                {"RN", 0x0100, MessageId::kVersionNotSupported}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.family);
    AppHarness h;
    sim::Identity identity;
    identity.family = c.family;
    identity.softwareVersion = c.version;
    h.UseSimulator(identity);
    EXPECT_FALSE(h.RunMainWindow(nullptr).shown);
    EXPECT_EQ(h.MessageTexts(), TextsOf({c.message}));
    EXPECT_FALSE(h.state->tablesLoaded);
    EXPECT_TRUE(h.pages.log.empty());
  }
}

TEST(Startup, TheComMarkerHidesTheComButton) {
  AppHarness h;
  sim::Identity identity;
  // The identity's marker "2Q" is enough to hide the COM button once the window shows.
  identity.comMarker = "2Q";
  h.UseSimulator(identity);
  bool shown = false;
  h.RunMainWindow([&](ui::HeadlessDialog& window) {
    shown = true;
    EXPECT_FALSE(window.ControlVisible(kComButtonId));
  });
  EXPECT_TRUE(shown);
}

TEST(Startup, DestroyingTheWindowHidesTheVisiblePageFirst) {
  AppHarness h;
  h.UseSimulator();
  // Quit destroys the window while the Vehicle page is shown. The log then holds "1-" after "1+":
  // the page is hidden before the pages go.
  h.RunMainWindow([&](ui::HeadlessDialog& window) { window.Click(kQuitButtonId); });
  EXPECT_EQ(h.pages.log, (NotificationLog{"1+", "1-"}));
  // After destruction, page() returns null for the Vehicle page.
  EXPECT_EQ(h.mainWindow->page(kVehiclePage), nullptr) << "the pages are gone";
}

}  // namespace
}  // namespace qelvo::app::testing
