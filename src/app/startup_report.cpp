/*
 * Passes every call through to another backend, with two exceptions. The motor warning is answered
 * Yes without a box. The first main-window dialog and the first Vehicle-page dialog get a Watch
 * between them and their owner. Each Watch records whether its dialog is shown and calls
 * ShownChanged, which runs the callback once both are shown.
 */
#include "app/startup_report.h"

#include <utility>

#include "app/main_window_controls.h"
#include "app/messages.h"
#include "pages/page_controls.h"

namespace qelvo::app {

// Hands a dialog's notifications on to its owner, noting whether the dialog is shown.
class StartupReport::Watch final : public ui::DialogEvents {
 public:
  Watch(StartupReport& report, ui::DialogEvents& owner) : report_(report), owner_(owner) {}

  bool shown() const { return shown_; }

  void OnInit() override { owner_.OnInit(); }
  void OnShown(bool shown) override {
    shown_ = shown;
    // The owner first: the page fills itself in when it is shown.
    owner_.OnShown(shown);
    // This is checked after every show or hide, so whichever dialog shows last triggers the
    // report.
    report_.ShownChanged();
  }
  void OnEditFocus(int id) override { owner_.OnEditFocus(id); }
  void OnClicked(int id) override { owner_.OnClicked(id); }
  void OnCloseRequested() override { owner_.OnCloseRequested(); }
  void OnMenuCommand(int commandId) override { owner_.OnMenuCommand(commandId); }
  void OnCancelKey() override { owner_.OnCancelKey(); }
  void OnOkKey() override { owner_.OnOkKey(); }

 private:
  StartupReport& report_;
  ui::DialogEvents& owner_;
  bool shown_ = false;
};

StartupReport::StartupReport(ui::Backend& backend, std::function<void()> onVehiclePageShown)
    : backend_(backend), onVehiclePageShown_(std::move(onVehiclePageShown)) {}

StartupReport::~StartupReport() = default;

std::unique_ptr<ui::Dialog> StartupReport::CreateDialog(const ui::DialogTemplate& tmpl,
                                                        ui::DialogEvents& events,
                                                        ui::Dialog* parent,
                                                        std::optional<ui::Rect> place) {
  const Watch** watched = tmpl.id == kMainWindowTemplateId           ? &mainWindow_
                          : tmpl.id == pages::kVehiclePageTemplateId ? &vehiclePage_
                                                                     : nullptr;
  // Other templates, and later dialogs of a watched template, go straight through.
  if (watched == nullptr || *watched != nullptr)
    return backend_.CreateDialog(tmpl, events, parent, place);
  // watches_ keeps the Watch alive after the dialog, which holds a reference to it.
  watches_.push_back(std::make_unique<Watch>(*this, events));
  *watched = watches_.back().get();
  return backend_.CreateDialog(tmpl, *watches_.back(), parent, place);
}

ui::Answer StartupReport::ShowMessage(std::u16string_view text, ui::Buttons buttons,
                                      ui::Icon icon) {
  // Matched by exact text: the motor warning is never shown and counts as Yes.
  if (text == MessageOf(MessageId::kMotorWarning).text)
    return ui::Answer::Yes;
  return backend_.ShowMessage(text, buttons, icon);
}

std::optional<std::u16string> StartupReport::AskFilePath(const ui::FileDialogRequest& request) {
  return backend_.AskFilePath(request);
}

ui::Answer StartupReport::ShowList(const ui::ListDialogRequest& request) {
  return backend_.ShowList(request);
}

void StartupReport::Post(std::function<void()> task) {
  backend_.Post(std::move(task));
}

void StartupReport::ShownChanged() {
  if (reported_ || mainWindow_ == nullptr || vehiclePage_ == nullptr || !mainWindow_->shown() ||
      !vehiclePage_->shown())
    return;
  // Set before the callback, so any later show change returns early.
  reported_ = true;
  onVehiclePageShown_();
}

}  // namespace qelvo::app
