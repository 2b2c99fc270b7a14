#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/dialog.h"

namespace qelvo::app {

// The dialogs of another backend, watched for a program that times the window's start-up: the
// motor warning is answered Yes without a box, and `onVehiclePageShown` runs once, the first
// time the main window is shown with the Vehicle page in it (whichever of the two comes last).
// Everything else goes to the other backend as it is.
class StartupReport final : public ui::Backend {
 public:
  StartupReport(ui::Backend& backend, std::function<void()> onVehiclePageShown);
  ~StartupReport() override;
  StartupReport(const StartupReport&) = delete;
  StartupReport& operator=(const StartupReport&) = delete;

  std::unique_ptr<ui::Dialog> CreateDialog(const ui::DialogTemplate& tmpl, ui::DialogEvents& events,
                                           ui::Dialog* parent,
                                           std::optional<ui::Rect> place) override;
  ui::Answer ShowMessage(std::u16string_view text, ui::Buttons buttons, ui::Icon icon) override;
  std::optional<std::u16string> AskFilePath(const ui::FileDialogRequest& request) override;
  ui::Answer ShowList(const ui::ListDialogRequest& request) override;
  void Post(std::function<void()> task) override;

 private:
  class Watch;

  void ShownChanged();

  ui::Backend& backend_;
  std::function<void()> onVehiclePageShown_;
  bool reported_ = false;
  // The main window's and the Vehicle page's; they outlive the dialogs, which are gone before
  // the program's run ends.
  std::vector<std::unique_ptr<Watch>> watches_;
  const Watch* mainWindow_ = nullptr;
  const Watch* vehiclePage_ = nullptr;
};

}  // namespace qelvo::app
