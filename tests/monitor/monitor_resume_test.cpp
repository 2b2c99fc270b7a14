// What the monitor page keeps while it is hidden: the tick counter and the fault cursor go on
// from where they were when the page is shown again.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "link/commands.h"
#include "monitor/monitor_controls.h"
#include "monitor/monitor_page.h"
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
namespace command = link::command;

// Only guards against a hang: a tick comes every 200 ms.
constexpr std::chrono::milliseconds kWaitForTicks = 20s;

// A controller that numbers the monitor's ticks: every Monitor block 1 request begins one, and
// its reply's byte 0 carries the tick's number. Block 2 carries the fault word 0x0088 (bits 3
// and 7). One chosen tick can be held in its first request until the monitor is stopped, so
// that a test knows how far the ticks got.
class NumberingController final : public link::ByteStream {
 public:
  NumberingController() {
    stream_.SetResponder([this](test_support::ScriptedStream& s,
                                std::span<const std::uint8_t> request) { Answer(s, request); });
  }

  void HoldTick(int tick) {
    std::lock_guard lock(mutex_);
    holdTick_ = tick;
  }
  int Ticks() const {
    std::lock_guard lock(mutex_);
    return ticks_;
  }

  int Read(std::span<std::uint8_t> dst) override { return stream_.Read(dst); }
  bool Write(std::span<const std::uint8_t> src) override {
    if (!src.empty() && src[0] == command::kMonitorBlock1) {
      std::unique_lock lock(mutex_);
      if (++ticks_ == holdTick_)
        stopped_.wait(lock, [this] { return cancelled_; });
    }
    return stream_.Write(src);
  }
  bool Purge() override { return stream_.Purge(); }
  bool Pause(std::chrono::milliseconds duration) override { return stream_.Pause(duration); }
  void Cancel() override {
    stream_.Cancel();
    {
      std::lock_guard lock(mutex_);
      cancelled_ = true;
    }
    stopped_.notify_all();
  }
  void Resume() override {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = false;
    }
    stream_.Resume();
  }

 private:
  void Answer(test_support::ScriptedStream& s, std::span<const std::uint8_t> request) {
    std::array<std::uint8_t, link::kMaxPayload> payload{};
    switch (request[0]) {
      case command::kMonitorBlock1:
        payload[0] = static_cast<std::uint8_t>(Ticks());
        break;
      case command::kMonitorBlock2:
        payload[1] = 0x88;
        break;
      case command::kMonitorBlock3:
        break;
      default:
        return;
    }
    s.QueueReply(request[0], payload);
  }

  test_support::ScriptedStream stream_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  int ticks_ = 0;
  int holdTick_ = 0;
  bool cancelled_ = false;
};

TEST(MonitorResumeTest, TickCounterAndFaultCursorGoOnAfterAHideAndShow) {
  ui::HeadlessBackend backend;
  const ui::DialogTemplate parentTemplate = ui::testing::PageAreaParent();
  ui::DialogEvents parentEvents;
  auto parent = backend.CreateDialog(parentTemplate, parentEvents);
  parent->Show();
  NumberingController controller;
  link::Link link;
  link.port = &controller;
  const auto tables =
      MonitorTables({Item(0, 1, 0, u"uo", u"Tick"), Item(16, 2, 1, u"h", u"Fault")}, 16);
  const bool imageValid = true;
  CMonitor1Dlg page(MonitorContext{backend, link, *tables, imageValid});
  page.CreateWindow(backend, *parent, ui::testing::kPageArea);
  ui::HeadlessDialog* dialog = backend.FindDialog(kMonitorPageTemplateId);
  ASSERT_NE(dialog, nullptr);
  const auto tickShown = [&](std::u16string_view tick) {
    return backend.RunPostedUntil([&] { return dialog->Text(ui::SlotEditId(0)) == tick; },
                                  kWaitForTicks);
  };
  const auto faultText = [&] { return dialog->Text(ui::SlotEditId(1)); };

  controller.HoldTick(14);
  page.Show();
  ASSERT_TRUE(tickShown(u"13"));
  EXPECT_EQ(faultText(), u"Fault 3") << "tick 10 showed the lowest fault";
  page.Hide();
  // The held tick may have begun before the stop; either way the counter stands below 20.
  ASSERT_LE(controller.Ticks(), 14);

  controller.HoldTick(21);
  page.Show();
  ASSERT_TRUE(tickShown(u"20"));
  // Tick 20 is a fault tick only if the counter went on, and it shows the next fault only if
  // the cursor did.
  EXPECT_EQ(faultText(), u"Fault 7");
  page.Hide();
}

}  // namespace
}  // namespace qelvo::monitor
