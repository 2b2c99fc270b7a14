#pragma once

#include "ui/win32/windows_api.h"

#include <memory>

#include "ui/dialog.h"

namespace qelvo::ui {

// The dialog layer on Win32 dialogs. Make it on the user-interface thread; let it go after
// every thread that posts to it has stopped. Its dialogs may outlive it.
class Win32Backend final : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // The dialog made is a Win32Dialog.
  std::unique_ptr<Dialog> CreateDialog(const DialogTemplate& tmpl, DialogEvents& events,
                                       Dialog* parent = nullptr,
                                       std::optional<Rect> place = std::nullopt) override;
  Answer ShowMessage(std::u16string_view text, Buttons buttons, Icon icon) override;
  std::optional<std::u16string> AskFilePath(const FileDialogRequest& request) override;
  Answer ShowList(const ListDialogRequest& request) override;
  // PostMessageW to a message-only window of the user-interface thread; safe from any thread.
  void Post(std::function<void()> task) override;

 private:
  static LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND receiver_ = nullptr;  // message-only, on the user-interface thread
};

}  // namespace qelvo::ui
