#include <array>
#include <chrono>
#include <string_view>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/messages.h"

namespace qelvo::app {

namespace {

// The controller needs a moment after the handshake before it takes the first Prepare.
constexpr std::chrono::milliseconds kAfterConnectPause{100};

struct Caption {
  int id;
  std::u16string_view text;
};
constexpr std::array<Caption, 8> kCaptions = {{
    {kVehicleButtonId, u"Vehicle"},
    {kControlButtonId, u"Control"},
    {kMotorButtonId, u"Motor"},
    {kComButtonId, u"COM"},
    {kReadButtonId, u"Read"},
    {kWriteButtonId, u"Write"},
    {kMonitorButtonId, u"Monitor"},
    {kQuitButtonId, u"Quit"},
}};

}  // namespace

void CQelvoUserAppDlg::OnInit() {
  SetCaptions();
  dialog_->SetBold(kStatusLineId);
  UpdateMenu();

  if (!ConnectWithRetry()) {
    dialog_->EndModal(ui::kResultCancel);
    return;
  }

  // Every page covers the placeholder group box exactly.
  pageRect_ = dialog_->ControlRect(kPageAreaId);
  CreatePages();

  OnCommandButton(kReadButtonId);
  if (!state_.imageValid) {
    dialog_->EndModal(ui::kResultCancel);
    return;
  }

  state_.tablesLoaded = LoadTables();
  if (!state_.tablesLoaded) {
    dialog_->EndModal(ui::kResultCancel);
    return;
  }
  starting_ = false;

  OnCommandButton(kVehicleButtonId);
}

void CQelvoUserAppDlg::SetCaptions() {
  for (const Caption& c : kCaptions)
    dialog_->SetText(c.id, c.text);
}

bool CQelvoUserAppDlg::ConnectWithRetry() {
  connection_.onSettingError = [this](const std::string& /*path*/) {
    ShowMessage(backend_, MessageId::kSettingError);
  };
  while (!connection_.ConnectController()) {
    if (ShowMessage(backend_, MessageId::kNoController) != ui::Answer::Retry)
      return false;
  }
  // On the port that answered, whether at once or after a Retry.
  if (state_.link.port != nullptr)
    state_.link.port->Pause(kAfterConnectPause);
  return true;
}

void CQelvoUserAppDlg::CreatePages() {
  // The n-th page made gets page index n.
  for (int pageIndex = kVehiclePage; pageIndex <= kPageCount; ++pageIndex)
    AddPage(factory_.MakePage(pageIndex));
}

}  // namespace qelvo::app
