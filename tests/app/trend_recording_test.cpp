// The Monitor menu's Trend and recording in the main window with the real pages, against the
// simulated controller over a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/pages/standard_page_factory.h"
#include "link/commands.h"
#include "monitor/trend_window_controls.h"
#include "support/file_lines.h"
#include "support/temp_dir.h"
#include "ui/headless/headless_backend.h"

namespace qelvo::app::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::FileLines;

constexpr auto kTickWait = 10s;  // many ticks' worth on a loaded machine

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

class WindowTrendTest : public ::testing::Test {
 protected:
  // Runs the main window; `user` acts once it shows the Vehicle page.
  void Run(const std::function<void(ui::HeadlessDialog&)>& user) {
    ASSERT_FALSE(line_.path().empty());
    backend_.OnModal(kMainWindowTemplateId, user);
    window_.DoModal();
    backend_.OnModal(kMainWindowTemplateId, nullptr);
  }

  monitor::TrendAndRecording& tools() { return window_.trendAndRecording(); }
  ui::HeadlessDialog* TrendDialog() const {
    return backend_.FindDialog(monitor::kTrendWindowTemplateId);
  }
  const ui::TrendPlot* Plot() const {
    const ui::HeadlessDialog* trend = TrendDialog();
    return trend ? trend->Trend(monitor::kTrendControlId) : nullptr;
  }
  // Shows the monitor's ticks as they come until `done` holds.
  bool TicksUntil(const std::function<bool()>& done) {
    return backend_.RunPostedUntil(done, kTickWait);
  }
  bool TicksUntilSamples(int samples) {
    return TicksUntil([&] { return Plot() && Plot()->sampleCount >= samples; });
  }

  SimulatedLine line_;
  ui::HeadlessBackend backend_;
  std::unique_ptr<RunState> state_ = std::make_unique<RunState>();
  SerialConnection connection_{state_->link, {line_.path()}};
  StandardPageFactory pages_{backend_, *state_};
  CQelvoUserAppDlg window_{backend_, *state_, connection_, pages_};
  test_support::TempDir dir_;
  const fs::path csv_ = dir_.path() / "ticks.csv";
};

TEST_F(WindowTrendTest, TrendAndRecordingLastWhileTheMonitorPageIsShown) {
  Run([&](ui::HeadlessDialog& w) {
    EXPECT_FALSE(tools().OpenTrend());
    EXPECT_FALSE(tools().StartRecording(csv_.string()).ok);
    EXPECT_EQ(TrendDialog(), nullptr);

    ASSERT_TRUE(w.Click(kMonitorButtonId));
    ASSERT_TRUE(tools().OpenTrend());
    ASSERT_TRUE(tools().StartRecording(csv_.string()).ok);
    ASSERT_TRUE(TicksUntilSamples(5));
    const int samples = Plot()->sampleCount;

    ASSERT_TRUE(w.Click(kVehicleButtonId));
    EXPECT_EQ(TrendDialog(), nullptr);
    EXPECT_FALSE(tools().IsRecording());
    // One sample and one row per tick shown; a tick still queued when the page was left is
    // neither.
    const int ticksRun = line_.Count(link::command::kMonitorBlock1);
    EXPECT_GE(ticksRun, samples);
    EXPECT_LE(ticksRun, samples + 2);
    const std::vector<std::string> rows = FileLines(csv_);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(samples) + 1);
    EXPECT_TRUE(rows[0].starts_with("time,ms,status,TPS Pedal,"));
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_TRUE(Contains(rows[i], ",Success!,")) << rows[i];
    EXPECT_FALSE(fs::exists(csv_.string() + ".tmp"));
  });
  EXPECT_TRUE(backend_.Messages().empty());
}

TEST_F(WindowTrendTest, UnansweredTicksAreGapsAndAFaultChangeIsMarked) {
  sim::SimulatedController& controller = line_.controller();
  controller.PinFaultWord(0);
  ui::TrendPlot plot;
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.Click(kMonitorButtonId));
    ASSERT_TRUE(tools().OpenTrend());
    ASSERT_TRUE(tools().StartRecording(csv_.string()).ok);
    ASSERT_TRUE(TicksUntilSamples(3));
    const int before = Plot()->sampleCount;

    sim::Faults silentBlock1;
    silentBlock1.silent = true;
    silentBlock1.onlyCommand = link::command::kMonitorBlock1;
    controller.SetFaults(silentBlock1);
    controller.PinFaultWord(0x0812);
    auto gaps = [&] {
      const auto& samples = Plot()->lines.at(0).samples;
      return std::count(samples.begin(), samples.end(), std::nullopt);
    };
    ASSERT_TRUE(TicksUntil([&] { return gaps() >= 2; }));
    controller.SetFaults({});
    ASSERT_TRUE(TicksUntil([&] { return Plot()->lines.at(0).samples.back().has_value(); }));
    plot = *Plot();
    ASSERT_TRUE(w.Click(kVehicleButtonId));

    ASSERT_EQ(plot.marks.size(), 1u);
    EXPECT_GE(plot.marks[0], before);
  });
  ASSERT_FALSE(plot.lines.empty());
  const auto& samples = plot.lines[0].samples;
  ASSERT_TRUE(samples[plot.marks.at(0)].has_value());

  // The recording saw the same ticks: a gap where it says "Failure!", and the new faults
  // named from the marked tick on.
  const std::vector<std::string> rows = FileLines(csv_);
  ASSERT_EQ(rows.size(), samples.size() + 1);
  for (std::size_t k = 0; k < samples.size(); ++k)
    EXPECT_EQ(Contains(rows[k + 1], ",Failure!,"), !samples[k].has_value()) << rows[k + 1];
  const std::size_t mark = plot.marks[0];
  EXPECT_TRUE(rows[mark + 1].ends_with(",Over Voltage; Blocked; Hall Err")) << rows[mark + 1];
  EXPECT_TRUE(rows[1].ends_with(",")) << rows[1];
}

TEST_F(WindowTrendTest, ClosingTheWindowFinishesTheRecording) {
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.Click(kMonitorButtonId));
    ASSERT_TRUE(tools().StartRecording(csv_.string()).ok);
    ASSERT_TRUE(TicksUntil([&] { return FileLines(csv_.string() + ".tmp").size() >= 3; }));
    backend_.QueueAnswers({ui::Answer::Ok});
    ASSERT_TRUE(w.RequestClose());
  });
  EXPECT_GE(FileLines(csv_).size(), 3u);
  EXPECT_FALSE(fs::exists(csv_.string() + ".tmp"));
}

}  // namespace
}  // namespace qelvo::app::testing
