#include "app/main_window.h"
#include "files/local_time.h"
#include "monitor/tick_recording.h"
#include "text/utf.h"

namespace qelvo::app {

// The Monitor menu hands its items to the monitor's trend and recording, which the menu's
// enabled states follow: Trend and Record while the Monitor page is shown, Stop while a
// recording runs, whatever ended it.

void CQelvoUserAppDlg::OnTrend() {
  trendAndRecording_.OpenTrend();
}

void CQelvoUserAppDlg::OnRecordToFile() {
  ui::FileDialogRequest request;
  request.kind = ui::FileDialogKind::Save;
  request.title = u"Record to File";
  const std::u16string extension = text::FromUtf8(monitor::kRecordingExtension);
  request.filters = {{u"CSV files", {u"*" + extension}}, {u"All files", {u"*"}}};
  request.fileName = text::FromUtf8(monitor::DefaultRecordingName(files::LocalTimeNow().fields));
  request.defaultSuffix = extension.substr(1);
  const std::optional<std::string> path = recordingPaths_.Ask(std::move(request));
  if (!path)
    return;
  const monitor::RecordingOutcome started = trendAndRecording_.StartRecording(*path);
  if (!started.ok)
    backend_.ShowMessage(started.message, ui::Buttons::Ok, ui::Icon::Exclamation);
}

void CQelvoUserAppDlg::OnStopRecording() {
  const monitor::RecordingOutcome stopped = trendAndRecording_.StopRecording();
  if (!stopped.ok)
    backend_.ShowMessage(stopped.message, ui::Buttons::Ok, ui::Icon::Exclamation);
}

bool CQelvoUserAppDlg::RecordingRuns() const {
  return trendAndRecording_.IsRecording();
}

}  // namespace qelvo::app
