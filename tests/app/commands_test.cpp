/*
 * Runs a table of user actions against the main window on the simulated controller and compares
 * what each action leaves behind with an expected Outcome. Each case gets a fresh AppHarness. Its
 * action runs inside RunMainWindow's callback, after the page log, the backend's messages and the
 * line's log have been cleared, so only the action's effects are recorded. The callback then takes
 * a snapshot of the log, current page, Read/Write state, message texts, whether the window is
 * still open and the write-block count. The loop compares that snapshot field by field after
 * RunMainWindow returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "app/main_window_controls.h"
#include "app/messages.h"

namespace qelvo::app::testing {
namespace {

using ui::Answer;

// The defaults describe a window the action left untouched: Read and Write enabled, window open
// and no block written.
struct Outcome {
  NotificationLog log;  // after the start-up's "1+"
  int currentPage = 0;
  // This holds Read and Write as one flag, which is enough because the loop separately expects the
  // two buttons never to differ.
  bool readWriteEnabled = true;
  std::vector<std::u16string> messages;
  bool windowOpen = true;
  // This counts kWriteBlock commands seen on the line during the action. Every case expects 0,
  // including Write from a page that refused a value.
  int writeBlocks = 0;
};

// The name also serves as the SCOPED_TRACE label, so a failing comparison names its case.
struct GuardCase {
  const char* name;
  // Acts as the user once the window is shown with the Vehicle page.
  std::function<void(AppHarness&, ui::HeadlessDialog&)> act;
  Outcome expected;
};

// This marks the records of the given pages invalid. As the cases show, leaving such a page is
// then refused: the page is logged hidden and shown again ("1-", "1+") and stays current.
void Refuse(AppHarness& h, std::initializer_list<int> pages) {
  for (int p : pages)
    h.pages.records[p].valid = false;
}

// Only kReadBlock answers from the simulated controller get a bad checksum, so every Read fails
// while other commands still pass.
void FailEveryRead(AppHarness& h) {
  sim::Faults faults;
  faults.badChecksum = true;
  faults.onlyCommand = link::command::kReadBlock;
  h.line->controller().SetFaults(faults);
}

// Messages are compared as texts because the harness reports them through MessageTexts.
std::u16string TextOf(MessageId id) {
  return std::u16string(MessageOf(id).text);
}

TEST(Commands, Guards) {
  const GuardCase kCases[] = {
      {"the page already shown twice: no hide, no refill",
       [](AppHarness&, ui::HeadlessDialog& w) { w.Click(kVehicleButtonId); },
       {{}, kVehiclePage, true, {}, true, 0}},
      {"another page",
       [](AppHarness&, ui::HeadlessDialog& w) { w.Click(kMotorButtonId); },
       {{"1-", "3+"}, kMotorPage, true, {}, true, 0}},
      {"a page that refused a value keeps the user",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         Refuse(h, {kVehiclePage});
         w.Click(kControlButtonId);
       },
       {{"1-", "1+"}, kVehiclePage, true, {}, true, 0}},
      {"Write from a page that refused a value does not write",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         Refuse(h, {kVehiclePage});
         w.Click(kWriteButtonId);
       },
       {{"1-", "1+"}, kVehiclePage, true, {}, true, 0}},
      {"Monitor can always be entered and disables Read and Write",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         Refuse(h, {kVehiclePage});
         w.Click(kMonitorButtonId);
       },
       {{"1-", "4+"}, kMonitorPage, false, {}, true, 0}},
      {"Monitor twice does nothing",
       [](AppHarness&, ui::HeadlessDialog& w) {
         w.Click(kMonitorButtonId);
         w.Click(kMonitorButtonId);
       },
       {{"1-", "4+"}, kMonitorPage, false, {}, true, 0}},
      {"from Monitor every page is reachable without a check",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         // From Monitor each target page is entered and Monitor re-entered, even though all four
         // pages refuse values. Each round logs "4-", the target's "+", then its "-" and "4+", and
         // the last target (Vehicle) ends with "4-", "1+".
         Refuse(h, {kVehiclePage, kControlPage, kMotorPage, kComPage});
         for (int button : {kControlButtonId, kMotorButtonId, kComButtonId, kVehicleButtonId}) {
           w.Click(kMonitorButtonId);
           w.Click(button);
         }
       },
       {{"1-", "4+", "4-", "2+", "2-", "4+", "4-", "3+", "3-", "4+", "4-", "5+", "5-", "4+", "4-",
         "1+"},
        kVehiclePage,
        true,
        {},
        true,
        0}},
      {"after a failed Read only Read does anything",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         // With every Read failing, Cancel answers the read-error message. Afterwards no page is
         // current, and the later clicks on Control, Monitor and Write add nothing to the log.
         FailEveryRead(h);
         h.backend.QueueAnswers({Answer::Cancel});
         w.Click(kReadButtonId);
         for (int button : {kControlButtonId, kMonitorButtonId, kWriteButtonId})
           w.Click(button);
       },
       {{"1-"}, kNoPage, true, {TextOf(MessageId::kReadError)}, true, 0}},
      {"close, then Cancel, brings the page back",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         // The close request asks the exit question, and Cancel shows the hidden page again.
         h.backend.QueueAnswers({Answer::Cancel});
         w.RequestClose();
       },
       {{"1-", "1+"}, kVehiclePage, true, {TextOf(MessageId::kConfirmExit)}, true, 0}},
      {"close, then Cancel, on Monitor starts the monitor again",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         // On Monitor, Cancel gives "4-" then "4+", so the monitor page is left and entered again.
         w.Click(kMonitorButtonId);
         h.backend.QueueAnswers({Answer::Cancel});
         w.RequestClose();
       },
       {{"1-", "4+", "4-", "4+"}, kMonitorPage, false, {TextOf(MessageId::kConfirmExit)}, true, 0}},
      {"close, then OK, ends the window",
       [](AppHarness& h, ui::HeadlessDialog& w) {
         // OK hides the page ("1-"), leaves no page current and closes the window.
         h.backend.QueueAnswers({Answer::Ok});
         w.RequestClose();
       },
       {{"1-"}, kNoPage, true, {TextOf(MessageId::kConfirmExit)}, false, 0}},
      {"Quit ends at once without asking",
       [](AppHarness&, ui::HeadlessDialog& w) { w.Click(kQuitButtonId); },
       {{}, kVehiclePage, true, {}, false, 0}},
      {"Esc ends at once without asking",
       [](AppHarness&, ui::HeadlessDialog& w) { w.PressEscape(); },
       {{}, kVehiclePage, true, {}, false, 0}},
      {"Enter leaves the window open",
       [](AppHarness&, ui::HeadlessDialog& w) { w.PressEnter(); },
       {{}, kVehiclePage, true, {}, true, 0}},
  };

  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh harness per case keeps refusals and faults from carrying into the next case.
    AppHarness h;
    h.UseSimulator();
    Outcome seen;
    // If RunMainWindow never calls the callback, every field would keep its default, so the
    // assertion on ran catches that instead of comparing defaults.
    bool ran = false;
    h.RunMainWindow([&](ui::HeadlessDialog& w) {
      ran = true;
      // The start-up's own entries (its "1+") are cleared so the expected log begins with the
      // action.
      h.pages.log.clear();
      h.backend.ClearMessages();
      h.line->ClearLog();
      c.act(h, w);
      // The snapshot is taken inside the callback, while w and the main window are still running.
      seen.log = h.pages.log;
      seen.currentPage = h.mainWindow->currentPage();
      seen.readWriteEnabled = w.Enabled(kReadButtonId) && w.Enabled(kWriteButtonId);
      // This keeps the two buttons in step, which the single readWriteEnabled flag relies on.
      EXPECT_EQ(w.Enabled(kReadButtonId), w.Enabled(kWriteButtonId));
      seen.messages = h.MessageTexts();
      seen.windowOpen = w.IsShown();
      seen.writeBlocks = h.line->Count(link::command::kWriteBlock);
      // A page is visible exactly when one is current.
      for (int p = 1; p <= kPageCount; ++p)
        EXPECT_EQ(h.mainWindow->page(p)->IsShown(), p == seen.currentPage) << p;
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(seen.log, c.expected.log);
    EXPECT_EQ(seen.currentPage, c.expected.currentPage);
    EXPECT_EQ(seen.readWriteEnabled, c.expected.readWriteEnabled);
    EXPECT_EQ(seen.messages, c.expected.messages);
    EXPECT_EQ(seen.windowOpen, c.expected.windowOpen);
    EXPECT_EQ(seen.writeBlocks, c.expected.writeBlocks);
  }
}

}  // namespace
}  // namespace qelvo::app::testing
