/*
 * Records every DialogEvents notification as a short string in log, in the order it arrives. For
 * init, clicks and show changes it then calls the matching hook if one is set. Because the hook
 * runs after the entry is pushed, anything a hook logs comes after the notification that triggered
 * it. Tests compare log against an expected sequence.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qelvo::ui::testing {

// An owner that writes down every notification, and optionally reacts to it.
class RecordingEvents : public DialogEvents {
 public:
  std::vector<std::string> log;
  std::function<void()> onInit;
  std::function<void(int)> onClicked;
  std::function<void(bool)> onShown;

  void OnInit() override {
    log.push_back("init");
    if (onInit)
      onInit();
  }
  void OnShown(bool shown) override {
    log.push_back(shown ? "shown" : "hidden");
    if (onShown)
      onShown(shown);
  }
  void OnEditFocus(int id) override { log.push_back("focus " + std::to_string(id)); }
  void OnClicked(int id) override {
    log.push_back("click " + std::to_string(id));
    if (onClicked)
      onClicked(id);
  }
  void OnCloseRequested() override { log.push_back("close"); }
  void OnCancelKey() override { log.push_back("cancel key"); }
  void OnOkKey() override { log.push_back("ok key"); }
  void OnMenuCommand(int id) override { log.push_back("menu " + std::to_string(id)); }
};

}  // namespace qelvo::ui::testing
