#include "app/main_window.h"

namespace qelvo::app {

// The Monitor menu's items are enabled while the Monitor page is shown ("Trend...", and
// "Record to File..." while no recording runs) and while a recording runs ("Stop Recording").
// The trend window and the recording of the monitor's ticks are the monitor's own; until they
// join here, the items do nothing.

void CQelvoUserAppDlg::OnTrend() {}

void CQelvoUserAppDlg::OnRecordToFile() {}

void CQelvoUserAppDlg::OnStopRecording() {}

bool CQelvoUserAppDlg::RecordingRuns() const {
  return false;
}

}  // namespace qelvo::app
