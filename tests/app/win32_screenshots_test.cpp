// Pictures of qelvo-user-app.exe under wine for the README: the main window with the Vehicle
// page, the Monitor page with live values, and the zero-point dialog with its readings. The
// program runs against its in-process simulated controller and is driven from this process;
// the pictures are copied from the screen as BMP files into the build folder's screenshots/
// (scripts/screenshots-windows turns them into the PNG files of docs/).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/main_window_controls.h"
#include "app/win32_app_driver.h"
#include "monitor/monitor_controls.h"
#include "pages/page_controls.h"
#include "ui/item_slots.h"
#include "ui/win32/windows_api.h"
#include "zero/zero_dialog_controls.h"

namespace qelvo::app {
namespace {

using namespace driver;

constexpr int kBitsPerPixel = 32;
constexpr WORD kBmpSignature = 0x4D42;  // "BM"

bool IsZeroDialog(HWND window) {
  return GetDlgItem(window, zero::kRzAHistoryEditId) != nullptr;
}

// The window as it is on the screen, in a 32-bit BMP file. The window is repainted first,
// which returns once it has drawn.
bool SaveWindowPicture(HWND window, const std::filesystem::path& file) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const ScreenPicture picture = CopyFromScreen(window);
  if (picture.bgrx.empty())
    return false;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  info.biHeight = -picture.height;  // rows from the top
  info.biPlanes = 1;
  info.biBitCount = kBitsPerPixel;
  info.biCompression = BI_RGB;
  BITMAPFILEHEADER header{};
  header.bfType = kBmpSignature;
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = header.bfOffBits + static_cast<DWORD>(picture.bgrx.size());
  FILE* out = _wfopen(file.c_str(), L"wb");
  if (out == nullptr)
    return false;
  const bool written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
                       std::fwrite(&info, sizeof info, 1, out) == 1 &&
                       std::fwrite(picture.bgrx.data(), picture.bgrx.size(), 1, out) == 1;
  return std::fclose(out) == 0 && written;
}

TEST(Win32Screenshots, MainWindowMonitorAndZeroDialog) {
  const std::filesystem::path folder = QELVO_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  AppProcess app(L"--simulate");
  ASSERT_TRUE(app.started());

  const HWND warning = app.WaitForWindow(IsMessageBox);
  ASSERT_NE(warning, nullptr);
  Click(warning, IDYES);
  const HWND main = app.WaitForWindow(IsMainWindow);
  ASSERT_NE(main, nullptr);

  // The Vehicle page, filled from the first Read.
  Click(main, PageButtonId(kVehiclePage));
  HWND page = nullptr;
  ASSERT_TRUE(app.Until([&] {
    page = PageOverPageArea(main);
    return page && !TextOf(GetDlgItem(page, ui::kFirstSlotEditId)).empty();
  }));
  EXPECT_TRUE(SaveWindowPicture(main, folder / "windows-main-window-vehicle.bmp"));

  // The zero-point dialog once it has read the zero points.
  Click(page, pages::kReadZeroButtonId);
  const HWND zeroDialog = app.WaitForWindow(IsZeroDialog);
  ASSERT_NE(zeroDialog, nullptr);
  Click(zeroDialog, zero::kReadButtonId);
  EXPECT_TRUE(
      app.Until([&] { return !TextOf(GetDlgItem(zeroDialog, zero::kHallBResultEditId)).empty(); }));
  EXPECT_TRUE(SaveWindowPicture(zeroDialog, folder / "windows-zero-dialog.bmp"));
  PostMessageW(zeroDialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.Until([&] { return !IsWindow(zeroDialog); }));

  // The Monitor page once the live values and the status are in.
  Click(main, PageButtonId(kMonitorPage));
  ASSERT_TRUE(app.Until([&] {
    page = PageOverPageArea(main);
    return page && !TextOf(GetDlgItem(page, monitor::kStatusBoxId)).empty() &&
           !TextOf(GetDlgItem(page, ui::kFirstSlotEditId)).empty();
  }));
  EXPECT_TRUE(SaveWindowPicture(main, folder / "windows-monitor.bmp"));

  Click(main, kQuitButtonId);
  DWORD exitCode = 1;
  EXPECT_TRUE(app.Ended(exitCode));
}

}  // namespace
}  // namespace qelvo::app
