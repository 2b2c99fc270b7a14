/*
 * Checks what a Read clicked after start-up does when the simulated controller's stored block now
 * describes another controller. It checks whether the pages reload their tables, which table ends
 * up loaded, what the status line says and whether the COM button shows. Each test starts on QV
 * 0x0109 or the simulator's default controller. While the main window is up it swaps the stored
 * block for DefaultImage of another identity, clicks Read, then checks the harness's page records,
 * the run state and the window's controls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/app_harness.h"
#include "app/main_window_controls.h"
#include "app/messages.h"
#include "sim/default_image.h"

namespace qelvo::app::testing {
namespace {

// Builds an identity from family, software version and voltage; the voltage class defaults to "48"
// and the voltage to 48.
sim::Identity Controller(const char* family, std::uint16_t version, const char* voltageClass = "48",
                         std::uint16_t voltage = 48) {
  sim::Identity id;
  id.family = family;
  id.softwareVersion = version;
  id.voltageClass = voltageClass;
  id.controllerVoltage = voltage;
  return id;
}

// One later Read and what it should give: reloaded tells whether every page reloads its tables,
// and messages lists the boxes expected, in order.
struct ReloadCase {
  const char* name;
  sim::Identity plugged;  // the controller a later Read finds
  bool reloaded;
  bool readSucceeds;
  int tableId;  // when the Read succeeds
  std::vector<std::u16string> messages;
};

std::vector<std::u16string> TextsOf(std::initializer_list<MessageId> ids) {
  std::vector<std::u16string> texts;
  for (MessageId id : ids)
    texts.emplace_back(MessageOf(id).text);
  return texts;
}

TEST(TableReload, ALaterReadOfAnotherControllerLoadsItsTables) {
  // Starting from QV 0x0109 with table 165: the same controller, or a newer QV version the same
  // table covers, keeps the tables. Another family, another voltage class, or a controller no
  // table covers makes every page reload. The 72-volt case reloads yet still ends on table 165, so
  // a reload depends on more than the table id.
  const ReloadCase kCases[] = {
      {"the same controller", Controller("QV", 0x0109), false, true, 165, {}},
      {"a newer version the same table covers", Controller("QV", 0x0200), false, true, 165, {}},
      {"another table", Controller("RN", 0x0101), true, true, 158, {}},
      {"another voltage class", Controller("QV", 0x0109, "72", 72), true, true, 165, {}},
      {"a family no table covers", Controller("XX", 0x0109), true, false, 0,
       TextsOf({MessageId::kModelNotSupported})},
      {"a version no table covers", Controller("QV", 0x0103), true, false, 0,
       TextsOf({MessageId::kVersionNotSupported})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    h.UseSimulator(Controller("QV", 0x0109));
    bool ran = false;
    h.RunMainWindow([&](ui::HeadlessDialog& w) {
      ran = true;
      // Clearing the log drops start-up's "1+", so only this Read's notifications are checked.
      h.pages.log.clear();
      h.line->controller().SetStoredBlock(sim::DefaultImage(c.plugged));
      w.Click(kReadButtonId);

      for (int p = 1; p <= kPageCount; ++p)
        EXPECT_EQ(h.pages.records[p].reloads, c.reloaded ? 1 : 0);
      EXPECT_EQ(h.MessageTexts(), c.messages);
      EXPECT_EQ(h.state->imageValid, c.readSucceeds);
      EXPECT_EQ(h.state->tablesLoaded, c.readSucceeds);
      if (c.readSucceeds) {
        EXPECT_EQ(h.state->tables.calibrationTableId, c.tableId);
        EXPECT_EQ(w.Text(kStatusLineId), u"Read success!");
        // A successful Read that reloads hides the Vehicle page and shows it again.
        EXPECT_EQ(h.pages.log, (NotificationLog{"1-", "1+"}));
        EXPECT_EQ(h.mainWindow->currentPage(), kVehiclePage);
      } else {
        EXPECT_EQ(w.Text(kStatusLineId), u"Read failure!");
        EXPECT_EQ(w.TextColor(kStatusLineId), ui::kFailureRed);
        // The image no table describes is neither shown nor written.
        w.Click(kVehicleButtonId);
        w.Click(kWriteButtonId);
        // After the failed Read no page can be chosen, and no block write reaches the controller.
        EXPECT_EQ(h.mainWindow->currentPage(), kNoPage);
        EXPECT_EQ(h.line->Count(link::command::kWriteBlock), 0);
      }
    });
    EXPECT_TRUE(ran);
  }
}

TEST(TableReload, AfterAnUnsupportedControllerASupportedOneWorksAgain) {
  AppHarness h;
  h.UseSimulator();
  h.RunMainWindow([&](ui::HeadlessDialog& w) {
    h.line->controller().SetStoredBlock(sim::DefaultImage(Controller("XX", 0x0109)));
    w.Click(kReadButtonId);
    ASSERT_FALSE(h.state->tablesLoaded);

    h.line->controller().SetStoredBlock(sim::DefaultImage(Controller("RN", 0x0102)));
    w.Click(kReadButtonId);
    EXPECT_TRUE(h.state->tablesLoaded);
    // RN 0x0102 maps to table 159, while RN 0x0101 in the cases above maps to 158.
    EXPECT_EQ(h.state->tables.calibrationTableId, 159);
    EXPECT_EQ(w.Text(kStatusLineId), u"Read success!");
    EXPECT_EQ(h.mainWindow->currentPage(), kVehiclePage);
    // The Vehicle page reloaded twice: once for the unsupported XX Read and once for RN.
    EXPECT_EQ(h.pages.records[kVehiclePage].reloads, 2);
  });
}

// Takes the identity by value, so the caller's copy stays unchanged.
sim::Identity WithComMarker(sim::Identity id, const char* marker) {
  id.comMarker = marker;
  return id;
}

TEST(TableReload, EveryLaterReadSetsTheComButtonFromTheBlockJustRead) {
  const struct {
    const char* what;
    sim::Identity plugged;
    bool reloaded;
    bool comVisible;
  } kReads[] = {
      {"the same tables, marked 2Q", WithComMarker(Controller("QV", 0x0109), "2Q"), false, false},
      {"the same tables, unmarked", Controller("QV", 0x0109), false, true},
      {"another table, marked 2Q", WithComMarker(Controller("RN", 0x0102), "2Q"), true, false},
  };
  AppHarness h;
  h.UseSimulator(Controller("QV", 0x0109));
  h.RunMainWindow([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.ControlVisible(kComButtonId));
    int reloads = 0;
    // The Reads run in order on the same window, so reloads accumulates the expected total so far.
    // The COM button hides on marked Reads and shows again on the unmarked one, even when nothing
    // reloads.
    for (const auto& read : kReads) {
      SCOPED_TRACE(read.what);
      h.line->controller().SetStoredBlock(sim::DefaultImage(read.plugged));
      ASSERT_TRUE(w.Click(kReadButtonId));
      reloads += read.reloaded ? 1 : 0;
      EXPECT_EQ(h.pages.records[kComPage].reloads, reloads);
      EXPECT_EQ(w.ControlVisible(kComButtonId), read.comVisible);
      EXPECT_EQ(w.Text(kStatusLineId), u"Read success!");
    }
  });
}

// The user is on the COM page when a Read brings in a controller without one: the Read ends
// on the Vehicle page, and nothing leads back to the COM page.
TEST(TableReload, AReadThatHidesTheComButtonLeavesTheComPage) {
  AppHarness h;
  h.UseSimulator(Controller("QV", 0x0109));
  h.RunMainWindow([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.Click(kComButtonId));
    ASSERT_EQ(h.mainWindow->currentPage(), kComPage);
    h.pages.log.clear();
    h.line->controller().SetStoredBlock(
        sim::DefaultImage(WithComMarker(Controller("QV", 0x0109), "2Q")));

    ASSERT_TRUE(w.Click(kReadButtonId));

    EXPECT_FALSE(w.ControlVisible(kComButtonId));
    EXPECT_EQ(h.mainWindow->currentPage(), kVehiclePage);
    // "5-" then "1+": the COM page is hidden first, then the Vehicle page is shown.
    EXPECT_EQ(h.pages.log, (NotificationLog{"5-", "1+"}));
    // Clicking the hidden COM button returns false and leaves the current page unchanged.
    EXPECT_FALSE(w.Click(kComButtonId));
    EXPECT_EQ(h.mainWindow->currentPage(), kVehiclePage);
  });
}

TEST(TableReload, TheComButtonFollowsTheNewController) {
  AppHarness h;
  h.UseSimulator();
  h.RunMainWindow([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.ControlVisible(kComButtonId));
    // Another table plus the marker "2Q": the COM button, visible before, is hidden after the
    // Read.
    sim::Identity other = Controller("RN", 0x0102);
    other.comMarker = "2Q";
    h.line->controller().SetStoredBlock(sim::DefaultImage(other));
    w.Click(kReadButtonId);
    EXPECT_FALSE(w.ControlVisible(kComButtonId));
  });
}

}  // namespace
}  // namespace qelvo::app::testing
