#pragma once

#include "ui/win32/windows_api.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qelvo::ui {

// A dialog made by the dialog manager from an in-memory template, its controls at their places
// in real dialog units. A child is a control-parent child window over its place in the parent;
// other dialogs are windows of their own, run modally by their own message loop. Make and use
// it on the user-interface thread.
class Win32Dialog final : public Dialog {
 public:
  Win32Dialog(const DialogTemplate& tmpl, DialogEvents& events, Dialog* parent,
              std::optional<Rect> place);
  ~Win32Dialog() override;
  Win32Dialog(const Win32Dialog&) = delete;
  Win32Dialog& operator=(const Win32Dialog&) = delete;

  const DialogTemplate& Template() const override { return template_; }

  void SetText(int id, std::u16string_view text) override;
  std::u16string Text(int id) const override;
  void SetControlVisible(int id, bool visible) override;
  bool ControlVisible(int id) const override;
  void SetEnabled(int id, bool enabled) override;
  bool Enabled(int id) const override;
  void SetChecked(int id, bool checked) override;
  bool Checked(int id) const override;
  void SetTextColor(int id, std::optional<Rgb> colour) override;
  std::optional<Rgb> TextColor(int id) const override;
  void SetBold(int id) override;
  void SetAccessibleName(int id, std::u16string_view name) override;
  std::u16string AccessibleName(int id) const override;
  void SetFocus(int id) override;
  Rect ControlRect(int id) const override;
  void SetTrend(int id, const TrendPlot& plot) override;
  void SetCaption(std::u16string_view caption) override;
  void SetMenuItemEnabled(int commandId, bool enabled) override;
  bool MenuItemEnabled(int commandId) const override;

  void Show() override;
  void Hide() override;
  bool IsShown() const override;

  int RunModal() override;
  void EndModal(int result) override;

  // ---- For the Win32 side (tests, the test driver) ----
  HWND Window() const { return hwnd_; }

  // Esc and Enter of a message bound for a window of ours, before the dialog manager sees
  // them; true when taken.
  static bool TakeKey(const MSG& msg);
  // The menu shortcuts of the window the message is bound for; true when one was chosen.
  static bool TakeShortcut(MSG& msg);

 private:
  struct Control {
    const ControlTemplate* tmpl = nullptr;
    HWND hwnd = nullptr;
    std::optional<Rgb> colour;
    std::u16string accessibleName;
  };
  struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
  };
  using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiObjectDeleter>;
  struct ModalState {
    bool running = false;
    bool ended = false;
    int result = kResultCancel;
  };

  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleCommand(WPARAM wParam, LPARAM lParam);
  INT_PTR ControlColour(HDC dc, HWND control, bool edit);

  void CreateWindowFromTemplate(Dialog* parent, std::optional<Rect> place);
  void AddMenuBar();
  void SetTemplateCharset();
  void FindControlWindows();  // and gives the pictures their bitmaps
  void SetWindowIcon();
  Control* Find(int id);
  const Control* Find(int id) const;
  const Control* FindByWindow(HWND control) const;
  void ParentGone();
  void Destroy();

  const DialogTemplate template_;
  DialogEvents& events_;
  Win32Dialog* parent_ = nullptr;
  std::vector<Win32Dialog*> children_;
  HWND hwnd_ = nullptr;
  HMENU menu_ = nullptr;
  HACCEL shortcuts_ = nullptr;
  HICON icon_ = nullptr;
  std::vector<Control> controls_;
  std::vector<GdiObject> gdiObjects_;  // bold fonts, pictures
  HWND focusBeforeDeactivation_ = nullptr;
  bool toldShown_ = false;
  ModalState modal_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qelvo::ui
