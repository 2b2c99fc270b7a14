/*
 * Follows the monitor's tick feed to keep the trend history, redraw the trend window and write a
 * recording, and serves the Monitor menu's trend and recording commands. The feed's start clears
 * the history. Each shown tick is added to the history and, while a recording runs, appended to
 * it. The feed's stop destroys the trend window, clears the history and finishes the recording.
 * Every start or end of a recording goes through RecordingChanged, which rewrites the main
 * window's title and calls the menu's callback.
 */
#include "monitor/trend_and_recording.h"

#include <utility>

#include "text/utf.h"

namespace qelvo::monitor {

namespace {

constexpr std::u16string_view kNeedsTheMonitor = u"Recording needs the Monitor page.";
constexpr std::u16string_view kNotStarted = u". Nothing is being recorded.";
constexpr std::u16string_view kStopped = u". Recording stopped.";
constexpr std::u16string_view kKeptIn = u" The ticks recorded so far are in ";
constexpr std::u16string_view kTitleRecording = u" - Recording to ";

// The recording's own words after what went wrong: where the rows written so far are kept.
std::u16string StoppedText(const std::string& error, const std::string& temporaryPath) {
  std::u16string message = text::FromUtf8(error) + std::u16string(kStopped);
  if (!temporaryPath.empty())
    message += std::u16string(kKeptIn) + text::FromUtf8(temporaryPath) + u".";
  return message;
}

}  // namespace

TrendAndRecording::TrendAndRecording(ui::Backend& backend,
                                     const catalogue::DescriptionTables& tables, TickFeed& feed,
                                     MainWindow mainWindow)
    : backend_(backend),
      tables_(tables),
      feed_(feed),
      mainWindow_(std::move(mainWindow)),
      history_(tables) {
  // The feed keeps one follower, so a later Follow would replace this one. The destructor sets it
  // back to nullptr before this object goes.
  feed_.Follow(this);
}

TrendAndRecording::~TrendAndRecording() {
  feed_.Follow(nullptr);
  // The monitor stops before its page and this go; should a recording still run, its file is
  // at least whole.
  if (recording_) {
    std::string error;
    recording_->Finish(error);
  }
}

bool TrendAndRecording::OpenTrend() {
  ui::Dialog* owner = mainWindow_();
  if (!MonitorRunning() || owner == nullptr)
    return false;
  // The window is made once and kept across opens; OnMonitorStopped destroys it.
  if (!trend_)
    trend_ = std::make_unique<TrendWindow>(backend_, tables_, history_);
  trend_->Open(*owner);
  return true;
}

RecordingOutcome TrendAndRecording::StartRecording(const std::string& path) {
  if (!MonitorRunning())
    return {false, std::u16string(kNeedsTheMonitor)};
  if (recording_) {
    // When the old recording fails to finish, the new one is not started and the old one's failure
    // message is returned.
    RecordingOutcome finished = FinishRecording();
    if (!finished.ok)
      return finished;
  }
  std::string error;
  recording_ = TickRecording::Start(path, tables_, error);
  if (!recording_)
    return {false, text::FromUtf8(error) + std::u16string(kNotStarted)};
  RecordingChanged();
  return {};
}

RecordingOutcome TrendAndRecording::StopRecording() {
  return FinishRecording();
}

RecordingOutcome TrendAndRecording::FinishRecording() {
  if (!recording_)
    return {};
  std::string error;
  const bool finished = recording_->Finish(error);
  RecordingOutcome outcome;
  if (!finished)
    outcome = {false, StoppedText(error, recording_->temporaryPath())};
  recording_.reset();
  RecordingChanged();
  return outcome;
}

void TrendAndRecording::RecordingChanged() {
  if (ui::Dialog* window = mainWindow_()) {
    // Starts from the template's caption every time, so the recording suffix is never added twice.
    std::u16string title = window->Template().caption;
    if (recording_)
      title += std::u16string(kTitleRecording) + text::FromUtf8(recording_->path());
    window->SetCaption(title);
  }
  if (recordingChanged_)
    recordingChanged_();
}

void TrendAndRecording::Tell(const std::u16string& message) {
  backend_.ShowMessage(message, ui::Buttons::Ok, ui::Icon::Exclamation);
}

void TrendAndRecording::OnMonitorStarted() {
  history_.Clear();
}

void TrendAndRecording::OnTickShown(const ShownTick& tick) {
  history_.Add(tick);
  if (trend_)
    trend_->Redraw();
  if (!recording_)
    return;
  std::string error;
  if (recording_->Append(tick, error))
    return;
  const std::u16string message = StoppedText(error, recording_->temporaryPath());
  // Before the box: the ticks shown while it is up find no recording.
  recording_.reset();
  RecordingChanged();
  Tell(message);
}

void TrendAndRecording::OnMonitorStopped() {
  trend_.reset();
  history_.Clear();
  // Runs after the trend and the history are gone. A failure is shown in a box, since no caller
  // receives the outcome here.
  const RecordingOutcome finished = FinishRecording();
  if (!finished.ok)
    Tell(finished.message);
}

}  // namespace qelvo::monitor
