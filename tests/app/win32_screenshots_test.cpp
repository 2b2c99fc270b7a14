// Pictures of qelvo-user-app.exe under wine for the README: the main window with the Vehicle
// page, the Monitor page with live values, and the zero-point dialog with its readings. The
// program runs against its in-process simulated controller and is driven from this process;
// the pictures are copied from the screen as BMP files into the build folder's screenshots/
// (scripts/screenshots-windows turns them into the PNG files of docs/).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "monitor/monitor_controls.h"
#include "pages/page_controls.h"
#include "ui/item_slots.h"
#include "ui/win32/windows_api.h"
#include "zero/zero_dialog_controls.h"

namespace qelvo::app {
namespace {

// Only a bound against a hang: every wait ends as soon as what it waits for is there.
constexpr DWORD kHangGuardMs = 60000;
constexpr DWORD kPollMs = 20;
constexpr int kBitsPerPixel = 32;
constexpr WORD kBmpSignature = 0x4D42;  // "BM"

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
    if (WaitForSingleObject(process_.hProcess, kHangGuardMs) == WAIT_TIMEOUT)
      TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  bool started() const { return started_; }

  HWND WaitForWindow(const std::function<bool(HWND)>& test) const {
    struct Search {
      const std::function<bool(HWND)>* test;
      HWND found = nullptr;
    } search{&test};
    Until([&] {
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
      return search.found != nullptr;
    });
    return search.found;
  }

  bool Until(const std::function<bool()>& condition) const {
    const ULONGLONG start = GetTickCount64();
    while (!condition()) {
      if (WaitForSingleObject(process_.hProcess, kPollMs) == WAIT_OBJECT_0 ||
          GetTickCount64() - start > kHangGuardMs)
        return condition();
    }
    return true;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return name;
}

bool IsMainWindow(HWND window) {
  return GetDlgItem(window, kPageAreaId) != nullptr && GetDlgItem(window, kStatusLineId) != nullptr;
}

bool IsMessageBox(HWND window) {
  return ClassOf(window) == L"#32770" && !IsMainWindow(window) &&
         GetDlgItem(window, IDYES) != nullptr;
}

bool IsZeroDialog(HWND window) {
  return GetDlgItem(window, zero::kRzAHistoryEditId) != nullptr;
}

void Click(HWND button) {
  // Posted: a click that opens a modal dialog would not return until it closed.
  PostMessageW(button, BM_CLICK, 0, 0);
}

// The visible page over the page area of the main window.
HWND ShownPage(HWND main) {
  for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"#32770" && IsWindowVisible(child))
      return child;
  }
  return nullptr;
}

// The window as it is on the screen, in a 32-bit BMP file. The window is repainted first,
// which returns once it has drawn.
bool SaveWindowPicture(HWND window, const std::filesystem::path& file) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0)
    return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();

  const DWORD pixelBytes = static_cast<DWORD>(width) * height * (kBitsPerPixel / 8);
  BITMAPFILEHEADER header{};
  header.bfType = kBmpSignature;
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + pixelBytes;
  bool written = false;
  if (FILE* out = _wfopen(file.c_str(), L"wb")) {
    written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
              std::fwrite(bits, pixelBytes, 1, out) == 1;
    written = std::fclose(out) == 0 && written;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return written;
}

TEST(Win32Screenshots, MainWindowMonitorAndZeroDialog) {
  const std::filesystem::path folder = QELVO_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  AppProcess app(L"--simulate");
  ASSERT_TRUE(app.started());

  const HWND warning = app.WaitForWindow(IsMessageBox);
  ASSERT_NE(warning, nullptr);
  Click(GetDlgItem(warning, IDYES));
  const HWND main = app.WaitForWindow(IsMainWindow);
  ASSERT_NE(main, nullptr);

  // The Vehicle page, filled from the first Read.
  Click(GetDlgItem(main, PageButtonId(kVehiclePage)));
  HWND page = nullptr;
  ASSERT_TRUE(app.Until([&] {
    page = ShownPage(main);
    return page && !TextOf(GetDlgItem(page, ui::kFirstSlotEditId)).empty();
  }));
  EXPECT_TRUE(SaveWindowPicture(main, folder / "windows-main-window-vehicle.bmp"));

  // The zero-point dialog once it has read the zero points.
  Click(GetDlgItem(page, pages::kReadZeroButtonId));
  const HWND zeroDialog = app.WaitForWindow(IsZeroDialog);
  ASSERT_NE(zeroDialog, nullptr);
  Click(GetDlgItem(zeroDialog, zero::kReadButtonId));
  EXPECT_TRUE(
      app.Until([&] { return !TextOf(GetDlgItem(zeroDialog, zero::kHallBResultEditId)).empty(); }));
  EXPECT_TRUE(SaveWindowPicture(zeroDialog, folder / "windows-zero-dialog.bmp"));
  PostMessageW(zeroDialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.Until([&] { return !IsWindow(zeroDialog); }));

  // The Monitor page once the live values and the status are in.
  Click(GetDlgItem(main, PageButtonId(kMonitorPage)));
  ASSERT_TRUE(app.Until([&] {
    page = ShownPage(main);
    return page && !TextOf(GetDlgItem(page, monitor::kStatusBoxId)).empty() &&
           !TextOf(GetDlgItem(page, ui::kFirstSlotEditId)).empty();
  }));
  EXPECT_TRUE(SaveWindowPicture(main, folder / "windows-monitor.bmp"));

  Click(GetDlgItem(main, kQuitButtonId));
}

}  // namespace
}  // namespace qelvo::app
