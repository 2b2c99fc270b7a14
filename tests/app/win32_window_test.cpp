// qelvo-user-app.exe as a person meets it, driven from another process by control id and text:
// the motor warning, the first read, the pages over the page area, the monitor, a write, Quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "text/messages.h"
#include "ui/dialog.h"
#include "ui/item_slots.h"
#include "ui/win32/windows_api.h"

namespace qelvo::app {
namespace {

// Only a bound against a hang: every wait ends as soon as what it waits for is there.
constexpr DWORD kHangGuardMs = 60000;
constexpr DWORD kPollMs = 10;

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                      kHangGuardMs, &copied);
  return text;
}

class AppProcess {
 public:
  explicit AppProcess(const std::wstring& arguments) {
    std::wstring commandLine = L"\"" QELVO_USER_APP_EXE L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process_) != FALSE;
  }
  ~AppProcess() {
    if (!started_)
      return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  bool started() const { return started_; }

  // The first top-level window of the program's user-interface thread that passes the test.
  HWND FindWindow(const std::function<bool(HWND)>& test) const {
    struct Search {
      const std::function<bool(HWND)>* test;
      HWND found = nullptr;
    } search{&test};
    EnumThreadWindows(
        process_.dwThreadId,
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          if (!IsWindowVisible(window) || !(*s->test)(window))
            return TRUE;
          s->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  HWND WaitForWindow(const std::function<bool(HWND)>& test) const {
    HWND found = nullptr;
    Until([&] { return (found = FindWindow(test)) != nullptr; });
    return found;
  }

  // Polls what another process shows; false when the program ended or hung first.
  bool Until(const std::function<bool()>& condition) const {
    const ULONGLONG start = GetTickCount64();
    while (!condition()) {
      if (WaitForSingleObject(process_.hProcess, kPollMs) == WAIT_OBJECT_0 ||
          GetTickCount64() - start > kHangGuardMs)
        return condition();
    }
    return true;
  }

  bool Ended(DWORD& exitCode) const {
    if (WaitForSingleObject(process_.hProcess, kHangGuardMs) != WAIT_OBJECT_0)
      return false;
    return GetExitCodeProcess(process_.hProcess, &exitCode) != FALSE;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

bool IsBoxTitled(HWND window, const std::wstring& wanted) {
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  return std::wstring(cls) == L"#32770" && title == wanted &&
         GetDlgItem(window, kPageAreaId) == nullptr;
}

bool IsMessageBox(HWND window) {
  return IsBoxTitled(window, L"Qelvo User App");
}

bool IsMainWindow(HWND window) {
  return GetDlgItem(window, kPageAreaId) != nullptr && GetDlgItem(window, kStatusLineId) != nullptr;
}

void Click(HWND main, int id) {
  // Posted: a click that opens a modal box would not return until the box closed.
  PostMessageW(GetDlgItem(main, id), BM_CLICK, 0, 0);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The visible page of the main window that lies exactly over the page area, or nullptr.
HWND PageOverPageArea(HWND main) {
  const RECT area = ScreenRect(GetDlgItem(main, kPageAreaId));
  for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    const RECT rect = ScreenRect(child);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(child) && EqualRect(&rect, &area))
      return child;
  }
  return nullptr;
}

// Glyph edges are blended with the background; their cores keep the colour within this much.
constexpr int kColourTolerance = 48;

bool Near(std::uint8_t drawn, std::uint8_t wanted) {
  return std::abs(static_cast<int>(drawn) - static_cast<int>(wanted)) <= kColourTolerance;
}

// Whether text of this colour is drawn inside the control.
bool ShowsColour(HWND control, ui::Rgb colour) {
  // From the screen: another process's window surface is not ours to read.
  const RECT rect = ScreenRect(control);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0)
    return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  bool found = false;
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  for (int i = 0; i < width * height && !found; ++i)
    found = Near(pixels[4 * i], colour.b) && Near(pixels[4 * i + 1], colour.g) &&
            Near(pixels[4 * i + 2], colour.r);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return found;
}

TEST(Win32WindowTest, ReadsShowsEveryPageOverThePageAreaAndQuits) {
  AppProcess app(L"--simulate");
  ASSERT_TRUE(app.started());

  const HWND warning = app.WaitForWindow(IsMessageBox);
  ASSERT_NE(warning, nullptr) << "the motor warning";
  ASSERT_NE(GetDlgItem(warning, IDYES), nullptr);
  ASSERT_NE(GetDlgItem(warning, IDNO), nullptr);
  PostMessageW(GetDlgItem(warning, IDYES), BM_CLICK, 0, 0);

  const HWND main = app.WaitForWindow(IsMainWindow);
  ASSERT_NE(main, nullptr);
  const HWND status = GetDlgItem(main, kStatusLineId);
  const std::wstring readSuccess(text::StatusText(text::Status::kReadSuccess).begin(),
                                 text::StatusText(text::Status::kReadSuccess).end());
  EXPECT_TRUE(app.Until([&] { return TextOf(status) == readSuccess; }))
      << "status: " << TextOf(status).size();
  EXPECT_TRUE(app.Until([&] { return ShowsColour(status, ui::kSuccessGreen); }));

  for (int page = kVehiclePage; page <= kPageCount; ++page) {
    Click(main, PageButtonId(page));
    EXPECT_TRUE(app.Until([&] { return PageOverPageArea(main) != nullptr; })) << page;
    const bool monitor = page == kMonitorPage;
    EXPECT_TRUE(app.Until([&] {
      return (IsWindowEnabled(GetDlgItem(main, kReadButtonId)) != FALSE) != monitor &&
             (IsWindowEnabled(GetDlgItem(main, kWriteButtonId)) != FALSE) != monitor;
    })) << page;
  }

  // A value typed on the Vehicle page and written.
  Click(main, PageButtonId(kVehiclePage));
  HWND page = nullptr;
  ASSERT_TRUE(app.Until([&] { return (page = PageOverPageArea(main)) != nullptr; }));
  const HWND edit = GetDlgItem(page, ui::kFirstSlotEditId);
  ASSERT_NE(edit, nullptr);
  const std::wstring value = TextOf(edit);
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
  Click(main, kWriteButtonId);
  const HWND written = app.WaitForWindow(IsMessageBox);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(written, 0xFFFF)), L"Written to success.");
  PostMessageW(GetDlgItem(written, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(app.Until([&] { return TextOf(status) == L"Write success!"; }));

  Click(main, kQuitButtonId);
  DWORD exitCode = 1;
  ASSERT_TRUE(app.Ended(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(Win32WindowTest, HelpAndABadOptionAreToldInAMessageBoxBeforeAnyWindow) {
  struct Case {
    const wchar_t* arguments;
    const wchar_t* told;  // a part of the box's text
    DWORD exitCode;
  };
  for (const Case& c :
       {Case{L"--help", L"--simulate", 0}, Case{L"--no-such-option", L"--help", 2}}) {
    AppProcess app(c.arguments);
    ASSERT_TRUE(app.started());
    const HWND box =
        app.WaitForWindow([](HWND window) { return IsBoxTitled(window, L"qelvo-user-app"); });
    ASSERT_NE(box, nullptr) << c.arguments;
    // The box's text is its static control.
    EXPECT_NE(TextOf(GetDlgItem(box, 0xFFFF)).find(c.told), std::wstring::npos) << c.arguments;
    EXPECT_EQ(app.FindWindow(IsMainWindow), nullptr);
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(app.Ended(exitCode));
    EXPECT_EQ(exitCode, c.exitCode) << c.arguments;
  }
}

}  // namespace
}  // namespace qelvo::app
