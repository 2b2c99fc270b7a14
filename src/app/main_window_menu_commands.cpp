/*
 * Carries out the main window's menu commands and keeps the menu's enabled states in step with the
 * window. OnMenuCommand dispatches each command and then refreshes the menu through UpdateMenu.
 * The settings-file commands run only after the shown parameter page has collected its edits and
 * been hidden, and that page is shown again afterwards.
 */
#include "app/about_text.h"
#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/main_window_menu.h"

namespace qelvo::app {

void CQelvoUserAppDlg::OnMenuCommand(int commandId) {
  // An item that cannot act now does nothing, however it was reached.
  if (!dialog_->MenuItemEnabled(commandId))
    return;
  switch (commandId) {
    case kQuitCommand:
      // As the Quit button: the window ends at once, without the exit question.
      dialog_->EndModal(ui::kResultCancel);
      return;
    case kAboutCommand:
      ShowAbout();
      break;
    case kTrendCommand:
      OnTrend();
      break;
    case kRecordToFileCommand:
      OnRecordToFile();
      break;
    case kStopRecordingCommand:
      OnStopRecording();
      break;
    default:
      RunSettingsCommand(commandId);
      break;
  }
  UpdateMenu();
}

void CQelvoUserAppDlg::UpdateMenu() {
  if (!dialog_)
    return;
  // Settings count as read only when the last Read succeeded and the tables are loaded. The
  // monitor counts as running whenever its page is current. For example, after a failed Read
  // imageValid is false, and only Quit, About and, during a recording, Stop stay enabled.
  const MenuSituation situation{.settingsRead = state_.imageValid && state_.tablesLoaded,
                                .monitorRuns = currentPage_ == kMonitorPage,
                                .recording = RecordingRuns()};
  for (const int id : MenuCommandIds())
    dialog_->SetMenuItemEnabled(id, MenuItemEnabledIn(id, situation));
}

void CQelvoUserAppDlg::RunSettingsCommand(int commandId) {
  // The page index is taken before SetVisiblePageAside runs. BringBackPage uses it to show that
  // page again afterwards, and does nothing when it was the Monitor page or no page.
  const int shown = currentPage_;
  if (!SetVisiblePageAside())
    return;
  switch (commandId) {
    case kSaveSettingsCommand:
      settingsFiles_.Save();
      break;
    case kOpenSettingsCommand:
      settingsFiles_.Open();
      break;
    case kCompareWithFileCommand:
      settingsFiles_.CompareWithFile();
      break;
    case kCompareWithControllerCommand:
      settingsFiles_.CompareWithController();
      break;
    default:
      break;
  }
  BringBackPage(shown);
}

// Only a parameter page is set aside: the monitor keeps running, and with it a recording.
bool CQelvoUserAppDlg::SetVisiblePageAside() {
  const int cur = currentPage_;
  if (!IsParameterPage(cur))
    return true;
  HideAllPages();
  currentPage_ = cur;
  const ui::PageWindow* left = page(cur);
  if (left != nullptr && !left->PageValid()) {
    ShowPage(cur);
    return false;
  }
  return true;
}

void CQelvoUserAppDlg::BringBackPage(int pageIndex) {
  if (IsParameterPage(pageIndex))
    ShowPage(pageIndex);
}

void CQelvoUserAppDlg::ShowAbout() {
  backend_.ShowMessage(AboutText(state_, connection_.PortPath()), ui::Buttons::Ok, ui::Icon::None);
}

}  // namespace qelvo::app
