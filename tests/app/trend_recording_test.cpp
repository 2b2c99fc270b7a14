// The Monitor menu's Trend, Record to File and Stop Recording in the main window with the real
// pages, against the simulated controller over a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/main_window_menu.h"
#include "app/main_window_template.h"
#include "app/pages/standard_page_factory.h"
#include "link/commands.h"
#include "monitor/trend_window_controls.h"
#include "support/file_lines.h"
#include "support/temp_dir.h"
#include "text/utf.h"
#include "ui/headless/headless_backend.h"

namespace qelvo::app::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::FileLines;

// An upper bound for RunPostedUntil; each wait ends as soon as its condition holds, so a long
// bound costs nothing while ticks keep arriving.
constexpr auto kTickWait = 10s;  // many ticks' worth on a loaded machine

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// A main window with the real page factory, over a pseudo-terminal running the simulated
// controller, plus a temporary folder for the CSV files.
class WindowTrendTest : public ::testing::Test {
 protected:
  // Runs the main window; `user` acts once it shows the Vehicle page.
  void Run(const std::function<void(ui::HeadlessDialog&)>& user) {
    // An empty path means the simulated line did not open, and the connection would have nothing
    // to use.
    ASSERT_FALSE(line_.path().empty());
    backend_.OnModal(kMainWindowTemplateId, user);
    window_.DoModal();
    // Clearing the hook keeps the user callback and its captures from outliving this call.
    backend_.OnModal(kMainWindowTemplateId, nullptr);
  }

  monitor::TrendAndRecording& tools() { return window_.trendAndRecording(); }
  // "Record to File..." with `path` chosen in its file dialog.
  bool RecordTo(ui::HeadlessDialog& w, const fs::path& path) {
    // Queues the path for the next file dialog. The call reports success only if the menu item ran
    // and recording actually began.
    backend_.QueueFilePaths({text::FromUtf8(path.string())});
    return w.ChooseMenuItem(kRecordToFileCommand) && tools().IsRecording();
  }
  // Lists which of the three Monitor items are enabled, in menu order, so the list can be compared
  // with a vector.
  static std::vector<int> EnabledMonitorItems(const ui::HeadlessDialog& w) {
    std::vector<int> enabled;
    for (const int id : {kTrendCommand, kRecordToFileCommand, kStopRecordingCommand})
      if (w.MenuItemEnabled(id))
        enabled.push_back(id);
    return enabled;
  }
  ui::HeadlessDialog* TrendDialog() const {
    return backend_.FindDialog(monitor::kTrendWindowTemplateId);
  }
  // Returns null while no trend window is open.
  const ui::TrendPlot* Plot() const {
    const ui::HeadlessDialog* trend = TrendDialog();
    return trend ? trend->Trend(monitor::kTrendControlId) : nullptr;
  }
  // Shows the monitor's ticks as they come until `done` holds.
  bool TicksUntil(const std::function<bool()>& done) {
    // Runs posted work until done holds or kTickWait passes, and returns whether done held.
    return backend_.RunPostedUntil(done, kTickWait);
  }
  bool TicksUntilSamples(int samples) {
    return TicksUntil([&] { return Plot() && Plot()->sampleCount >= samples; });
  }

  // Members are built in this order: connection_ needs state_ and line_'s path, and the window
  // needs every member before it.
  SimulatedLine line_;
  ui::HeadlessBackend backend_;
  std::unique_ptr<RunState> state_ = std::make_unique<RunState>();
  SerialConnection connection_{state_->link, {line_.path()}};
  StandardPageFactory pages_{backend_, *state_};
  CQelvoUserAppDlg window_{backend_, *state_, connection_, pages_};
  test_support::TempDir dir_;
  // While recording, rows are written to the path plus ".tmp". The tests check that this file is
  // gone once recording has finished.
  const fs::path csv_ = dir_.path() / "ticks.csv";
};

TEST_F(WindowTrendTest, TrendAndRecordingLastWhileTheMonitorPageIsShown) {
  const std::u16string title = MainWindowTemplate().caption;
  std::u16string titleWhileRecording;
  Run([&](ui::HeadlessDialog& w) {
    // On the Vehicle page Trend and Record to File do nothing: no trend window opens and no file
    // dialog is asked for.
    EXPECT_FALSE(w.ChooseMenuItem(kTrendCommand));
    EXPECT_FALSE(w.ChooseMenuItem(kRecordToFileCommand));
    EXPECT_EQ(TrendDialog(), nullptr);
    EXPECT_TRUE(backend_.FileDialogs().empty());

    ASSERT_TRUE(w.Click(kMonitorButtonId));
    // On the Monitor page Trend and Record to File are enabled, and Stop Recording is not.
    EXPECT_EQ(EnabledMonitorItems(w), (std::vector<int>{kTrendCommand, kRecordToFileCommand}));
    ASSERT_TRUE(w.ChooseMenuItem(kTrendCommand));
    ASSERT_NE(TrendDialog(), nullptr);
    EXPECT_TRUE(TrendDialog()->IsShown());
    ASSERT_TRUE(RecordTo(w, csv_));
    // While recording, Stop Recording is enabled and Record to File is not.
    EXPECT_EQ(EnabledMonitorItems(w), (std::vector<int>{kTrendCommand, kStopRecordingCommand}));
    titleWhileRecording = w.Caption();
    ASSERT_TRUE(TicksUntilSamples(5));
    const int samples = Plot()->sampleCount;

    // Leaving the Monitor page closes the trend window, stops the recording, disables all three
    // items and restores the title.
    ASSERT_TRUE(w.Click(kVehicleButtonId));
    EXPECT_EQ(TrendDialog(), nullptr);
    EXPECT_FALSE(tools().IsRecording());
    EXPECT_TRUE(EnabledMonitorItems(w).empty());
    EXPECT_EQ(w.Caption(), title);
    // One sample and one row per tick shown; a tick still queued when the page was left is
    // neither.
    const int ticksRun = line_.Count(link::command::kMonitorBlock1);
    EXPECT_GE(ticksRun, samples);
    // Up to two ticks may have been requested but not yet shown when the page was left; for
    // example, 7 samples allow 7 to 9 requests.
    EXPECT_LE(ticksRun, samples + 2);
    const std::vector<std::string> rows = FileLines(csv_);
    // The file holds a header row plus one row per sample.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(samples) + 1);
    EXPECT_TRUE(rows[0].starts_with("time,ms,status,TPS Pedal,"));
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_TRUE(Contains(rows[i], ",Success!,")) << rows[i];
    EXPECT_FALSE(fs::exists(csv_.string() + ".tmp"));
  });
  EXPECT_TRUE(backend_.Messages().empty());
  // The user sees where the recording goes.
  EXPECT_EQ(titleWhileRecording, title + u" - Recording to " + text::FromUtf8(csv_.string()));

  // The recording's file dialog saves a CSV file, proposing a name of the moment.
  ASSERT_EQ(backend_.FileDialogs().size(), 1u);
  const ui::FileDialogRequest& asked = backend_.FileDialogs()[0].request;
  EXPECT_EQ(asked.kind, ui::FileDialogKind::Save);
  EXPECT_EQ(asked.title, u"Record to File");
  ASSERT_FALSE(asked.filters.empty());
  EXPECT_EQ(asked.filters[0].patterns, std::vector<std::u16string>{u"*.csv"});
  EXPECT_EQ(asked.defaultSuffix, u"csv");
  // The proposed name must start with "monitor-" and end with ".csv"; the part between is not
  // checked.
  EXPECT_TRUE(asked.fileName.starts_with(u"monitor-") && asked.fileName.ends_with(u".csv"))
      << text::ToUtf8(asked.fileName);
}

TEST_F(WindowTrendTest, StopRecordingFinishesTheFileAndTheMonitorGoesOn) {
  const fs::path second = dir_.path() / "second.csv";
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.Click(kMonitorButtonId));
    ASSERT_TRUE(RecordTo(w, csv_));
    // Waits until the file being written holds the header and at least two rows.
    ASSERT_TRUE(TicksUntil([&] { return FileLines(csv_.string() + ".tmp").size() >= 3; }));
    ASSERT_TRUE(w.ChooseMenuItem(kStopRecordingCommand));
    EXPECT_FALSE(tools().IsRecording());
    EXPECT_EQ(EnabledMonitorItems(w), (std::vector<int>{kTrendCommand, kRecordToFileCommand}));
    const std::size_t rows = FileLines(csv_).size();
    EXPECT_GE(rows, 3u);
    EXPECT_FALSE(fs::exists(csv_.string() + ".tmp"));

    // Ticks shown after the stop go nowhere; a second recording starts a file of its own.
    ASSERT_TRUE(RecordTo(w, second));
    ASSERT_TRUE(TicksUntil([&] { return FileLines(second.string() + ".tmp").size() >= 3; }));
    // The first file keeps the row count it had at the stop.
    EXPECT_EQ(FileLines(csv_).size(), rows);
    EXPECT_EQ(window_.currentPage(), kMonitorPage);
  });
  EXPECT_GE(FileLines(second).size(), 3u);
  EXPECT_TRUE(backend_.Messages().empty());
}

TEST_F(WindowTrendTest, ARecordingThatCannotStartSaysWhyAndTheMenuStays) {
  // Each case pairs a file-dialog answer with the box expected; nullopt stands for the dialog
  // being given up.
  const struct {
    const char* name;
    std::optional<std::u16string> chosen;
    std::u16string message;  // empty: no box
  } kCases[] = {
      {"the file dialog given up", std::nullopt, u""},
      {"a folder that does not exist",
       text::FromUtf8((dir_.path() / "missing" / "ticks.csv").string()),
       u"Cannot write " + text::FromUtf8((dir_.path() / "missing" / "ticks.csv").string()) +
           u": No such file or directory. Nothing is being recorded."},
      {"a full disk", u"/dev/full",
       u"Cannot write /dev/full: No space left on device. Nothing is being recorded."},
  };
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.Click(kMonitorButtonId));
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.name);
      backend_.ClearMessages();
      backend_.QueueFilePaths({c.chosen});
      EXPECT_TRUE(w.ChooseMenuItem(kRecordToFileCommand));
      EXPECT_FALSE(tools().IsRecording());
      EXPECT_EQ(EnabledMonitorItems(w), (std::vector<int>{kTrendCommand, kRecordToFileCommand}));
      if (c.message.empty()) {
        EXPECT_TRUE(backend_.Messages().empty());
      } else {
        ASSERT_EQ(backend_.Messages().size(), 1u);
        EXPECT_EQ(backend_.Messages()[0].text, c.message);
        EXPECT_EQ(backend_.Messages()[0].icon, ui::Icon::Exclamation);
      }
    }
  });
  // None of the failed starts leaves any file in the folder.
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(WindowTrendTest, UnansweredTicksAreGapsAndAFaultChangeIsMarked) {
  sim::SimulatedController& controller = line_.controller();
  // The fault word is pinned to 0 at first, so the first rows name no faults.
  controller.PinFaultWord(0);
  ui::TrendPlot plot;
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.Click(kMonitorButtonId));
    ASSERT_TRUE(w.ChooseMenuItem(kTrendCommand));
    ASSERT_TRUE(RecordTo(w, csv_));
    ASSERT_TRUE(TicksUntilSamples(3));
    const int before = Plot()->sampleCount;

    sim::Faults silentBlock1;
    // Block 1 requests go unanswered, so those ticks become gaps (nullopt samples), while the
    // fault word is pinned to a new value.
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
    // Once the faults are cleared, waits for the latest sample to hold a value again.
    ASSERT_TRUE(TicksUntil([&] { return Plot()->lines.at(0).samples.back().has_value(); }));
    // A copy is taken because leaving the page closes the trend window together with its plot.
    plot = *Plot();
    ASSERT_TRUE(w.Click(kVehicleButtonId));

    // The fault change gives exactly one mark, at or after the number of samples taken before the
    // change.
    ASSERT_EQ(plot.marks.size(), 1u);
    EXPECT_GE(plot.marks[0], before);
  });
  ASSERT_FALSE(plot.lines.empty());
  const auto& samples = plot.lines[0].samples;
  // The marked sample holds a real value, not a gap.
  ASSERT_TRUE(samples[plot.marks.at(0)].has_value());

  // The recording saw the same ticks: a gap where it says "Failure!", and the new faults
  // named from the marked tick on.
  const std::vector<std::string> rows = FileLines(csv_);
  ASSERT_EQ(rows.size(), samples.size() + 1);
  for (std::size_t k = 0; k < samples.size(); ++k)
    EXPECT_EQ(Contains(rows[k + 1], ",Failure!,"), !samples[k].has_value()) << rows[k + 1];
  const std::size_t mark = plot.marks[0];
  EXPECT_TRUE(rows[mark + 1].ends_with(",Over Voltage; Blocked; Hall Err")) << rows[mark + 1];
  // The first data row ends with an empty fault field, from the fault word pinned to 0.
  EXPECT_TRUE(rows[1].ends_with(",")) << rows[1];
}

TEST_F(WindowTrendTest, ClosingTheWindowFinishesTheRecording) {
  Run([&](ui::HeadlessDialog& w) {
    ASSERT_TRUE(w.Click(kMonitorButtonId));
    ASSERT_TRUE(RecordTo(w, csv_));
    ASSERT_TRUE(TicksUntil([&] { return FileLines(csv_.string() + ".tmp").size() >= 3; }));
    // Ok is queued for any box that closing the window may show.
    backend_.QueueAnswers({ui::Answer::Ok});
    ASSERT_TRUE(w.RequestClose());
  });
  // Closing the window finishes the file: the rows are kept and the ".tmp" file is gone.
  EXPECT_GE(FileLines(csv_).size(), 3u);
  EXPECT_FALSE(fs::exists(csv_.string() + ".tmp"));
}

}  // namespace
}  // namespace qelvo::app::testing
