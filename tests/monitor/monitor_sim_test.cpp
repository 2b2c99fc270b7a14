/*
 * Runs the real monitor page against a simulated controller, reached through a serial port opened
 * on the simulated port's path, with the built-in monitor table parsed as the page's description
 * tables. Each test shows the page and lets the headless backend run posted work until the dialog
 * reaches the expected text or a deadline passes. It hides the page again before checking, so the
 * monitor is stopped whatever the outcome. The tests cover live values changing, a pinned fault
 * being named, and a controller that falls silent and then recovers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "catalogue/builtin_tables.h"
#include "catalogue/parser.h"
#include "link/serial_port.h"
#include "monitor/monitor_controls.h"
#include "monitor/monitor_page.h"
#include "sim/controller.h"
#include "sim/live_data.h"
#include "support/simulated_port.h"
#include "ui/headless/headless_backend.h"
#include "ui/item_slots.h"
#include "ui/test_templates.h"

namespace qelvo::monitor {
namespace {

using namespace std::chrono_literals;

constexpr int kTpsSlot = 0;  // rows of the built-in monitor table
constexpr int kFaultSlot = 16;
// Bit of the simulated fault word that the built-in table names "Low Voltage"; PinFaultWord takes
// the whole word, so 1 << 2 pins the word 4.
constexpr int kLowVoltageBit = 2;

// The monitor page, as the program has it, against the simulated controller at 19200 baud
// over a pseudo-terminal.
class MonitorSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto text = catalogue::BuiltinTableText(catalogue::kMonitorTableId);
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(catalogue::ParseMonitorTable(text, *tables_).ok);

    ASSERT_FALSE(simulated_.path().empty());
    port_ = link::SerialPort::Open(simulated_.path());
    ASSERT_TRUE(port_);
    ASSERT_TRUE(port_->Configure());
    link_.port = port_.get();

    parent_ = backend_.CreateDialog(parentTemplate_, parentEvents_);
    parent_->Show();
    // By this point link_.port points at the configured serial port, so the page is built with a
    // link that can already exchange.
    page_ = std::make_unique<CMonitor1Dlg>(MonitorContext{backend_, link_, *tables_, imageValid_});
    page_->CreateWindow(backend_, *parent_, ui::testing::kPageArea);
    dialog_ = backend_.FindDialog(kMonitorPageTemplateId);
  }

  void TearDown() override {
    // The page is destroyed first, while link_ still points at the open port; the remaining
    // members then go in reverse declaration order, so port_ is closed before simulated_.
    page_.reset();
    link_.port = nullptr;
  }

  std::u16string Edit(int slot) const { return dialog_->Text(ui::SlotEditId(slot)); }

  test_support::SimulatedPort simulated_{/*paced=*/true};
  // Members are initialised in declaration order, and simulated_ comes first, so the controller it
  // owns exists when this reference is bound.
  sim::SimulatedController& controller_ = simulated_.controller();
  std::unique_ptr<link::SerialPort> port_;
  link::Link link_;
  std::unique_ptr<catalogue::DescriptionTables> tables_ =
      std::make_unique<catalogue::DescriptionTables>();
  bool imageValid_ = true;
  ui::HeadlessBackend backend_;
  ui::DialogTemplate parentTemplate_ = ui::testing::PageAreaParent();
  ui::DialogEvents parentEvents_;
  std::unique_ptr<ui::Dialog> parent_;
  std::unique_ptr<CMonitor1Dlg> page_;
  ui::HeadlessDialog* dialog_ = nullptr;
};

TEST_F(MonitorSimTest, LiveValuesChangeOnScreen) {
  page_->Show();

  std::set<std::u16string> pedalReadings;
  const bool moving = backend_.RunPostedUntil(
      [&] {
        // Readings count only while the status reads Success!, so a value left from a failed tick
        // does not count toward the three distinct ones.
        if (dialog_->Text(kStatusBoxId) == u"Success!")
          pedalReadings.insert(Edit(kTpsSlot));
        return pedalReadings.size() >= 3;
      },
      5000ms);
  page_->Hide();

  EXPECT_TRUE(moving) << pedalReadings.size() << " pedal readings";
  EXPECT_EQ(dialog_->TextColor(kStatusBoxId), ui::kSuccessGreen);
  EXPECT_EQ(dialog_->Text(ui::SlotLabelId(kTpsSlot)), u"TPS Pedal");
}

TEST_F(MonitorSimTest, ActiveFaultIsNamed) {
  controller_.PinFaultWord(1 << kLowVoltageBit);
  page_->Show();

  const bool named =
      backend_.RunPostedUntil([&] { return Edit(kFaultSlot) == u"Low Voltage"; }, 5000ms);
  page_->Hide();

  // The UTF-16 text is narrowed one code unit at a time, which reads correctly only for ASCII.
  EXPECT_TRUE(named) << "fault edit: "
                     << std::string(Edit(kFaultSlot).begin(), Edit(kFaultSlot).end());
}

TEST_F(MonitorSimTest, FallenSilentControllerShowsFailureAndLeavingIsImmediate) {
  page_->Show();
  ASSERT_TRUE(
      backend_.RunPostedUntil([&] { return dialog_->Text(kStatusBoxId) == u"Success!"; }, 3000ms));
  const std::u16string lastPedal = Edit(kTpsSlot);
  sim::Faults silent;
  silent.silent = true;
  controller_.SetFaults(silent);

  // A silent tick waits out all three receives, several periods long.
  ASSERT_TRUE(
      backend_.RunPostedUntil([&] { return dialog_->Text(kStatusBoxId) == u"Failure!"; }, 15s));
  EXPECT_EQ(dialog_->TextColor(kStatusBoxId), ui::kFailureRed);
  EXPECT_EQ(Edit(kTpsSlot), lastPedal);

  const auto before = std::chrono::steady_clock::now();
  page_->Hide();
  // The 100 ms bound requires Hide to return without waiting for the silent tick's pending
  // receives to time out.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);

  // The port serves the next exchange at once.
  controller_.SetFaults({});
  page_->Show();
  EXPECT_TRUE(
      backend_.RunPostedUntil([&] { return dialog_->Text(kStatusBoxId) == u"Success!"; }, 3000ms));
  page_->Hide();
}

}  // namespace
}  // namespace qelvo::monitor
