#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalogue/tables.h"
#include "monitor/tick_feed.h"
#include "monitor/tick_recording.h"
#include "monitor/trend_history.h"
#include "monitor/trend_window.h"
#include "ui/dialog.h"

namespace qelvo::monitor {

// How "Record to File..." or "Stop Recording" went; the message is for a box with an OK button.
struct RecordingOutcome {
  bool ok = true;
  std::u16string message;
};

// What the main window's Monitor menu does beside the monitor page, fed by the page's ticks:
// the trend window and the recording of every tick to a file. Both last while the monitor runs:
// leaving the Monitor page (or closing the window) closes the trend window and finishes the
// recording. While a recording runs, the main window's title says where it goes.
// User-interface thread only.
class TrendAndRecording final : public TickFollower {
 public:
  // The main window's dialog, or nullptr while it has none.
  using MainWindow = std::function<ui::Dialog*()>;

  TrendAndRecording(ui::Backend& backend, const catalogue::DescriptionTables& tables,
                    TickFeed& feed, MainWindow mainWindow);
  ~TrendAndRecording() override;
  TrendAndRecording(const TrendAndRecording&) = delete;
  TrendAndRecording& operator=(const TrendAndRecording&) = delete;

  // The monitor runs: the Monitor page is shown.
  bool MonitorRunning() const { return feed_.running(); }

  // "Trend...": shows the trend window with the last minute drawn. False, and nothing shown,
  // while the monitor does not run.
  bool OpenTrend();
  // The trend window, while it exists (for pictures and tests).
  ui::Dialog* trendWindow() const { return trend_ ? trend_->window() : nullptr; }

  // "Record to File...": from the next tick on, every tick goes to `path`. A recording that
  // runs already is finished first. Refused while the monitor does not run.
  RecordingOutcome StartRecording(const std::string& path);
  // "Stop Recording": FILE.tmp becomes FILE.
  RecordingOutcome StopRecording();
  bool IsRecording() const { return recording_ != nullptr; }
  // Empty while nothing is recorded.
  std::string RecordingPath() const { return recording_ ? recording_->path() : std::string(); }

  // Called whenever a recording starts or stops, whatever stopped it, so that the menu can
  // follow.
  void SetRecordingChanged(std::function<void()> changed) {
    recordingChanged_ = std::move(changed);
  }

  void OnMonitorStarted() override;
  void OnTickShown(const ShownTick& tick) override;
  void OnMonitorStopped() override;

 private:
  // Finishes the recording, if any, and returns how that went.
  RecordingOutcome FinishRecording();
  // The main window's title tells where a recording goes; the menu hears of the change.
  void RecordingChanged();
  void Tell(const std::u16string& message);

  ui::Backend& backend_;
  const catalogue::DescriptionTables& tables_;
  TickFeed& feed_;
  MainWindow mainWindow_;
  TrendHistory history_;
  std::unique_ptr<TrendWindow> trend_;
  std::unique_ptr<TickRecording> recording_;
  std::function<void()> recordingChanged_;
};

}  // namespace qelvo::monitor
