#pragma once
// Driving qelvo-user-app.exe from another process under wine: the program started, its
// windows found by class, title and control id, its buttons pressed, its colours seen.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/win32/windows_api.h"

namespace qelvo::app::driver {

// Only a bound against a hang: every wait ends as soon as what it waits for is there.
inline constexpr DWORD kHangGuardMs = 60000;
// The static control that holds a message box's text.
inline constexpr int kMessageBoxTextId = 0xFFFF;

std::wstring TextOf(HWND window);

class AppProcess {
 public:
  explicit AppProcess(const std::wstring& arguments);
  ~AppProcess();  // ends the program if it is still running
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  bool started() const { return started_; }
  bool running() const;
  DWORD uiThread() const { return process_.dwThreadId; }

  // The first visible top-level window of the program's user-interface thread that passes
  // the test, or nullptr.
  HWND FindWindow(const std::function<bool(HWND)>& test) const;
  HWND WaitForWindow(const std::function<bool(HWND)>& test) const;
  // Polls what the program shows; false when the program ended or hung first.
  bool Until(const std::function<bool()>& condition) const;
  bool Ended(DWORD& exitCode) const;

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

bool IsBoxTitled(HWND window, const std::wstring& wanted);
// A message box of the window program, titled with the program's name.
bool IsMessageBox(HWND window);
bool IsMainWindow(HWND window);
// A box of the program that says `text`.
bool IsMessageBoxSaying(HWND window, std::u16string_view text);

// Presses a button by message; posted, as a click that opens a modal box would not return
// until the box closed.
void Click(HWND dialog, int id);

RECT ScreenRect(HWND window);
// The visible page of the main window that lies exactly over the page area, or nullptr.
HWND PageOverPageArea(HWND main);
// What the screen shows of a window: 32-bit pixels, B G R and a spare byte each, rows from
// the top; empty when the window has no area.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;
};
ScreenPicture CopyFromScreen(HWND window);
// Whether text of this colour is drawn inside the control, as the screen shows it.
bool ShowsColour(HWND control, ui::Rgb colour);

std::wstring Wide(std::u16string_view text);

}  // namespace qelvo::app::driver
