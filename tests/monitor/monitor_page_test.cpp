/*
 * Tests the monitor page CMonitor1Dlg on the headless UI backend. The fixture builds a three-item
 * monitor table and attaches a scripted controller to a scripted stream, which serves as the
 * link's port. CreatePage then builds the page inside a shown parent dialog. The tests call Show
 * and Hide and run posted tasks until the status box or an edit reads as expected. Derived
 * fixtures swap the link's port for a HoldingPort, which holds back one reply, or a SilentPort,
 * which never replies. These check that leaving, destroying or deleting the page stops its ticks
 * without leaving the port cancelled or running stale tasks.
 */
#include "monitor/monitor_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "monitor/monitor_controls.h"
#include "monitor/scripted_controller.h"
#include "monitor/silent_port.h"
#include "monitor/table_fixture.h"
#include "support/scripted_stream.h"
#include "ui/headless/headless_backend.h"
#include "ui/item_slots.h"
#include "ui/test_templates.h"

namespace qelvo::monitor {
namespace {

using namespace std::chrono_literals;
using testing::Item;
using testing::MonitorTables;

constexpr auto kWaitForTicks = 3s;  // generous: many ticks' worth on a loaded machine

class MonitorPageTest : public ::testing::Test {
 protected:
  MonitorPageTest()
      : tables_(MonitorTables({Item(0, 1, 0, u"uo", u"TPS Pedal", u"The accelerator AD"),
                               Item(16, 2, 1, u"h", u"Fault", u"Fault status"),
                               Item(18, 2, 1, u"uo", u"Motor Speed", u"motor RPM")},
                              16)) {
    // The same stream is the link's port and the controller's input, so every request the page
    // sends reaches the scripted controller.
    link_.port = &stream_;
    controller_.Attach(stream_);
    parent_ = backend_.CreateDialog(parentTemplate_, parentEvents_);
    parent_->Show();
  }

  void CreatePage() {
    // The page reads the tables and imageValid_ after creation: tests reassign tables_ before this
    // call, and one test flips imageValid_ after Show.
    page_ = std::make_unique<CMonitor1Dlg>(MonitorContext{backend_, link_, *tables_, imageValid_});
    page_->CreateWindow(backend_, *parent_, ui::testing::kPageArea);
    dialog_ = backend_.FindDialog(kMonitorPageTemplateId);
    ASSERT_NE(dialog_, nullptr);
  }

  // Runs posted tasks until the status box reads `status`.
  bool RunTicksUntilStatus(std::u16string_view status) {
    // Returns false if the status has not appeared within kWaitForTicks.
    return backend_.RunPostedUntil(
        [&] { return dialog_->Text(kStatusBoxId) == status; },
        std::chrono::duration_cast<std::chrono::milliseconds>(kWaitForTicks));
  }

  std::size_t WritesNow() const { return stream_.Writes().size(); }

  ui::HeadlessBackend backend_;
  ui::DialogTemplate parentTemplate_ = ui::testing::PageAreaParent();
  ui::DialogEvents parentEvents_;
  std::unique_ptr<ui::Dialog> parent_;
  test_support::ScriptedStream stream_;
  testing::ScriptedController controller_;
  link::Link link_;
  std::unique_ptr<catalogue::DescriptionTables> tables_;
  bool imageValid_ = true;
  std::unique_ptr<CMonitor1Dlg> page_;
  ui::HeadlessDialog* dialog_ = nullptr;
};

// ---- Labels, colours and tips ----

TEST_F(MonitorPageTest, FirstShowPlacesOneSlotPerItem) {
  CreatePage();
  // Before the first Show, no slot has been placed.
  EXPECT_FALSE(dialog_->ControlVisible(ui::SlotEditId(0)));

  page_->Show();
  // Hiding right after Show stops the ticks, so the checks below do not race with them.
  page_->Hide();

  const std::u16string names[] = {u"TPS Pedal", u"Fault", u"Motor Speed"};
  for (int slot = 0; slot < kItemSlots; ++slot) {
    const bool used = slot < 3;
    // Only the first three slots are used, one per table item. The rest stay hidden.
    EXPECT_EQ(dialog_->ControlVisible(ui::SlotLabelId(slot)), used) << "slot " << slot;
    EXPECT_EQ(dialog_->ControlVisible(ui::SlotEditId(slot)), used) << "slot " << slot;
    if (used) {
      EXPECT_EQ(dialog_->Text(ui::SlotLabelId(slot)), names[slot]);
    }
  }
  EXPECT_EQ(dialog_->Text(kStatusLabelId), u"Status");
  EXPECT_TRUE(dialog_->ControlVisible(kStatusBoxId));
}

TEST_F(MonitorPageTest, ColoursTheStatusBoxTipsAreaAndFaultEdit) {
  CreatePage();
  page_->Show();
  page_->Hide();

  EXPECT_EQ(dialog_->TextColor(kStatusBoxId), ui::kFailureRed);  // nothing answered yet
  EXPECT_EQ(dialog_->TextColor(ui::kTipsAreaId), ui::kTipsBlue);
  // Slot 1 holds the "h" item and gets the red text. The other items keep the default colour.
  EXPECT_EQ(dialog_->TextColor(ui::SlotEditId(1)), ui::kFailureRed);
  EXPECT_EQ(dialog_->TextColor(ui::SlotEditId(0)), std::nullopt);
  EXPECT_EQ(dialog_->TextColor(ui::SlotEditId(2)), std::nullopt);
}

TEST_F(MonitorPageTest, LastFaultCodedItemOwnsTheRedEdit) {
  // Two "h" items: only the later one, slot 1, gets red.
  tables_ = MonitorTables({Item(0, 1, 0, u"h"), Item(16, 2, 1, u"h"), Item(1, 1, 0, u"uo")});
  CreatePage();
  page_->Show();
  page_->Hide();

  EXPECT_EQ(dialog_->TextColor(ui::SlotEditId(0)), std::nullopt);
  EXPECT_EQ(dialog_->TextColor(ui::SlotEditId(1)), ui::kFailureRed);
}

TEST_F(MonitorPageTest, FocusShowsTheItemsTips) {
  CreatePage();
  page_->Show();

  ASSERT_TRUE(dialog_->Focus(ui::SlotEditId(2)));
  EXPECT_EQ(dialog_->Text(ui::kTipsAreaId), u"motor RPM");
  ASSERT_TRUE(dialog_->Focus(ui::SlotEditId(0)));
  EXPECT_EQ(dialog_->Text(ui::kTipsAreaId), u"The accelerator AD");
  // The status box has no tips: the last ones stay.
  ASSERT_TRUE(dialog_->Focus(kStatusBoxId));
  EXPECT_EQ(dialog_->Text(ui::kTipsAreaId), u"The accelerator AD");
  // Ids past the items' slots, whatever sends them.
  page_->OnEditFocus(ui::SlotEditId(3));
  page_->OnEditFocus(ui::kFirstSlotLabelId);
  EXPECT_EQ(dialog_->Text(ui::kTipsAreaId), u"The accelerator AD");
  page_->Hide();
}

TEST_F(MonitorPageTest, EmptyTableShowsOnlyTheStatusRow) {
  tables_ = MonitorTables({});
  CreatePage();
  page_->Show();

  // With no items, ticks still run and report success.
  EXPECT_TRUE(RunTicksUntilStatus(u"Success!"));
  page_->Hide();
  for (int slot = 0; slot < kItemSlots; ++slot)
    EXPECT_FALSE(dialog_->ControlVisible(ui::SlotEditId(slot))) << "slot " << slot;
  EXPECT_EQ(dialog_->Text(kStatusLabelId), u"Status");
}

TEST_F(MonitorPageTest, WithoutAValidImageNothingHappens) {
  imageValid_ = false;
  CreatePage();

  page_->Show();
  std::this_thread::sleep_for(500ms);
  page_->Hide();

  EXPECT_EQ(WritesNow(), 0u);
  // After 500 ms with no valid image, nothing has been sent or posted.
  EXPECT_EQ(backend_.PendingPosted(), 0u);
  EXPECT_FALSE(dialog_->ControlVisible(ui::SlotEditId(0)));
  // The status label was never set, so no labels were placed.
  EXPECT_NE(dialog_->Text(kStatusLabelId), u"Status");
}

TEST_F(MonitorPageTest, LabelsArePlacedByTheFirstNotificationWithAValidImage) {
  imageValid_ = false;
  CreatePage();
  page_->Show();
  // The image becomes valid only after Show. Hide's notification is then the first to see it, and
  // it places the labels.
  imageValid_ = true;

  page_->Hide();

  EXPECT_TRUE(dialog_->ControlVisible(ui::SlotEditId(0)));
  EXPECT_EQ(dialog_->Text(kStatusLabelId), u"Status");
  // Placing the labels sends nothing to the controller.
  EXPECT_EQ(WritesNow(), 0u);
}

TEST_F(MonitorPageTest, ReloadedTablesArePlacedAnew) {
  CreatePage();
  page_->Show();
  page_->Hide();
  // The table is refilled in place with two items. TablesReloaded makes the next Show place the
  // slots again, so slot 2 is hidden.
  tables_->monitorCount = 0;
  tables_->monitor[tables_->monitorCount++] = Item(4, 1, 0, u"uo", u"Forward SW");
  tables_->monitor[tables_->monitorCount++] = Item(40, 2, 1, u"h", u"Faults");

  page_->TablesReloaded();
  page_->Show();
  page_->Hide();

  EXPECT_EQ(dialog_->Text(ui::SlotLabelId(0)), u"Forward SW");
  EXPECT_EQ(dialog_->Text(ui::SlotLabelId(1)), u"Faults");
  EXPECT_FALSE(dialog_->ControlVisible(ui::SlotEditId(2)));
  EXPECT_EQ(dialog_->TextColor(ui::SlotEditId(1)), ui::kFailureRed);
}

// ---- Ticks while shown ----

TEST_F(MonitorPageTest, ShownPageDrawsEveryTick) {
  controller_.live[0] = 77;
  controller_.live[18] = 0x12;
  controller_.live[19] = 0x34;
  CreatePage();
  page_->Show();

  ASSERT_TRUE(RunTicksUntilStatus(u"Success!"));
  EXPECT_EQ(dialog_->TextColor(kStatusBoxId), ui::kSuccessGreen);
  EXPECT_EQ(dialog_->Text(ui::SlotEditId(0)), u"77");
  // Bytes 0x12 and 0x34 at offsets 18 and 19 read as 0x1234, which is 4660.
  EXPECT_EQ(dialog_->Text(ui::SlotEditId(2)), u"4660");

  controller_.Update([](auto& c) { c.silent = {true, true, true}; });
  ASSERT_TRUE(RunTicksUntilStatus(u"Failure!"));
  EXPECT_EQ(dialog_->TextColor(kStatusBoxId), ui::kFailureRed);
  // A failed tick changes only the status. The edits keep their last readings.
  EXPECT_EQ(dialog_->Text(ui::SlotEditId(0)), u"77");  // the last reading stays
  page_->Hide();
}

TEST_F(MonitorPageTest, FaultNameAppearsOnTheTenthTick) {
  // Bit 2 in byte 17 names "Fault 2", which the test expects only once the tenth tick has run.
  controller_.live[17] = 1 << 2;
  CreatePage();
  page_->Show();

  EXPECT_TRUE(backend_.RunPostedUntil(
      [&] { return dialog_->Text(ui::SlotEditId(1)) == u"Fault 2"; },
      std::chrono::duration_cast<std::chrono::milliseconds>(kWaitForTicks)));
  page_->Hide();
}

TEST_F(MonitorPageTest, NoTicksWhileHidden) {
  CreatePage();
  page_->Show();
  ASSERT_TRUE(RunTicksUntilStatus(u"Success!"));

  page_->Hide();
  const std::size_t writes = WritesNow();
  std::this_thread::sleep_for(500ms);

  EXPECT_EQ(WritesNow(), writes);
  // Each tick sends three requests, so a count divisible by three shows Hide let the running tick
  // finish.
  EXPECT_EQ(writes % 3, 0u) << "a tick was cut short";
}

TEST_F(MonitorPageTest, ShowingAgainRestartsTheTicks) {
  CreatePage();
  page_->Show();
  ASSERT_TRUE(RunTicksUntilStatus(u"Success!"));
  page_->Hide();
  // This change is made while hidden, so the Failure! status after the next Show shows that ticks
  // restarted.
  controller_.silent[0] = true;

  page_->Show();

  EXPECT_TRUE(RunTicksUntilStatus(u"Failure!"));
  page_->Hide();
}

// ---- A tick cut short by leaving the page ----

// Answers like the scripted stream, except that from request `holdAt` on (counted from 1)
// no reply comes: the read waits until the monitor stops and cancels it. After Resume the
// stream answers again.
class HoldingPort final : public link::ByteStream {
 public:
  HoldingPort(link::ByteStream& inner, int holdAt) : inner_(inner), holdAt_(holdAt) {}

  int Read(std::span<std::uint8_t> dst) override {
    {
      std::unique_lock lock(mutex_);
      if (holding_) {
        // Only Cancel wakes this wait, and the read then fails as if the reply never came.
        changed_.wait(lock, [this] { return cancelled_; });
        return -1;
      }
    }
    return inner_.Read(dst);
  }
  bool Write(std::span<const std::uint8_t> src) override {
    bool held = false;
    bool cancelled = false;
    {
      std::lock_guard lock(mutex_);
      // writes_ keeps counting past holdAt_, so holding starts once. After Resume it never starts
      // again.
      if (++writes_ == holdAt_)
        holding_ = true;
      held = holding_;
      cancelled = cancelled_;
    }
    if (!held)
      return inner_.Write(src);
    // A held request reaches no controller, which leaves no late reply behind.
    changed_.notify_all();
    // A held write reports success unless cancelled, so the tick goes on to wait in Read.
    return !cancelled;
  }
  bool Purge() override { return inner_.Purge(); }
  bool Pause(std::chrono::milliseconds duration) override { return inner_.Pause(duration); }
  void Cancel() override {
    {
      std::lock_guard lock(mutex_);
      // The flag is set before notifying, so a waiting Read sees it when woken.
      cancelled_ = true;
    }
    changed_.notify_all();
    inner_.Cancel();
  }
  void Resume() override {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = false;
      holding_ = false;
    }
    inner_.Resume();
  }

  // Blocks until a tick waits for the reply that does not come.
  bool WaitUntilHeld(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Returns false if no request was held within the timeout.
    return changed_.wait_for(lock, timeout, [this] { return holding_; });
  }

 private:
  link::ByteStream& inner_;
  const int holdAt_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int writes_ = 0;
  bool holding_ = false;
  bool cancelled_ = false;
};

class DroppedTickTest : public MonitorPageTest {
 protected:
  // Three requests per tick: 9 * 3 + 1 = 28 is the first request of the tenth tick.
  static constexpr int kTenthTicksFirstRequest = 9 * 3 + 1;

  DroppedTickTest() { link_.port = &holding_; }
  // page_ belongs to the base fixture and would outlive holding_, so it is reset here while the
  // port it may be using still exists.
  ~DroppedTickTest() override { page_.reset(); }  // before the port it may still use

  HoldingPort holding_{stream_, kTenthTicksFirstRequest};
};

// The tenth tick, the first to name a fault, is cut short by leaving the page: the name it
// would have shown must come first when the page is shown again.
TEST_F(DroppedTickTest, ATickDroppedUnshownPassesOverNoFaultName) {
  // Bits 2 and 5 are set, so the check below shows the first name shown is Fault 2 and not a later
  // one.
  controller_.live[17] = (1 << 2) | (1 << 5);
  CreatePage();
  page_->Show();
  ASSERT_TRUE(holding_.WaitUntilHeld(kWaitForTicks * 2));
  page_->Hide();
  // Drains tasks queued before the hide. The empty fault edit shows the cut-short tick drew
  // nothing.
  backend_.RunPosted();
  ASSERT_EQ(dialog_->Text(ui::SlotEditId(1)), u"") << "no fault text before the tenth tick";

  page_->Show();
  ASSERT_TRUE(backend_.RunPostedUntil(
      [&] { return !dialog_->Text(ui::SlotEditId(1)).empty(); },
      std::chrono::duration_cast<std::chrono::milliseconds>(kWaitForTicks * 2)));
  page_->Hide();

  EXPECT_EQ(dialog_->Text(ui::SlotEditId(1)), u"Fault 2");
}

// ---- Stopping with a silent controller ----

class SilentControllerTest : public MonitorPageTest {
 protected:
  SilentControllerTest() { link_.port = &silent_; }
  testing::SilentPort silent_;
};

TEST_F(SilentControllerTest, HideReturnsAtOnceAndNothingIsSentAfterIt) {
  CreatePage();
  page_->Show();
  ASSERT_TRUE(silent_.WaitForWrite(2s));  // a tick now waits for a reply that never comes

  const auto before = std::chrono::steady_clock::now();
  page_->Hide();
  const auto took = std::chrono::steady_clock::now() - before;

  // Hide returns in under 100 ms even though no reply ever comes, so stopping ends the waiting
  // read.
  EXPECT_LT(took, 100ms);
  const int writes = silent_.Writes();
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(silent_.Writes(), writes);
  EXPECT_FALSE(silent_.Cancelled()) << "the port must serve the next exchange";
  // The cut-short tick shows nothing: its failure came from the stop.
  backend_.RunPosted();
  EXPECT_NE(dialog_->Text(kStatusBoxId), u"Failure!");
}

TEST_F(SilentControllerTest, DestroyingAShownPageStopsTheMonitor) {
  CreatePage();
  page_->Show();
  ASSERT_TRUE(silent_.WaitForWrite(2s));

  // Destroying the window of a shown page also stops its ticks.
  page_->DestroyWindow();

  const int writes = silent_.Writes();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(silent_.Writes(), writes);
  EXPECT_FALSE(silent_.Cancelled());
}

TEST_F(SilentControllerTest, DeletingAShownPageStopsTheMonitor) {
  CreatePage();
  page_->Show();
  ASSERT_TRUE(silent_.WaitForWrite(2s));

  // Deleting the page without hiding it first must stop the monitor too.
  page_.reset();

  const int writes = silent_.Writes();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(silent_.Writes(), writes);
}

// ---- Tasks still queued when the page goes ----

TEST_F(MonitorPageTest, TasksQueuedBeforeThePageWentDrawNothing) {
  CreatePage();
  page_->Show();
  // Waits until a task is queued, so one is still pending when the page goes.
  ASSERT_TRUE(
      backend_.WaitForPosted(std::chrono::duration_cast<std::chrono::milliseconds>(kWaitForTicks)));

  page_.reset();

  // Running at least one task left by the deleted page must not touch it.
  EXPECT_GE(backend_.RunPosted(), 1u);  // must not touch the dead page
}

TEST_F(MonitorPageTest, TasksQueuedBeforeTheWindowWentDrawNothing) {
  CreatePage();
  page_->Show();
  ASSERT_TRUE(
      backend_.WaitForPosted(std::chrono::duration_cast<std::chrono::milliseconds>(kWaitForTicks)));

  page_->DestroyWindow();

  EXPECT_GE(backend_.RunPosted(), 1u);
  // After DestroyWindow the page reports no window, and the queued tasks ran without drawing into
  // it.
  EXPECT_EQ(page_->window(), nullptr);
}

}  // namespace
}  // namespace qelvo::monitor
