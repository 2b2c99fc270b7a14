// qelvo-user-app.exe as a person meets it, driven from another process by control id and text:
// the motor warning, the first read, the pages over the page area, the monitor, a write, Quit.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window_controls.h"
#include "app/win32_app_driver.h"
#include "text/messages.h"
#include "ui/item_slots.h"

namespace qelvo::app {
namespace {

using namespace driver;

TEST(Win32WindowTest, ReadsShowsEveryPageOverThePageAreaAndQuits) {
  AppProcess app(L"--simulate");
  ASSERT_TRUE(app.started());

  // IsMessageBox matches by the program's title alone, so this takes the first box the program
  // shows, which is expected to be the motor warning with Yes and No.
  const HWND warning = app.WaitForWindow(IsMessageBox);
  ASSERT_NE(warning, nullptr) << "the motor warning";
  ASSERT_NE(GetDlgItem(warning, IDYES), nullptr);
  ASSERT_NE(GetDlgItem(warning, IDNO), nullptr);
  PostMessageW(GetDlgItem(warning, IDYES), BM_CLICK, 0, 0);

  const HWND main = app.WaitForWindow(IsMainWindow);
  ASSERT_NE(main, nullptr);
  const HWND status = GetDlgItem(main, kStatusLineId);
  // The status text is widened unit by unit so it can be compared with what WM_GETTEXT returns; on
  // failure only the length of the shown text is printed.
  const std::wstring readSuccess(text::StatusText(text::Status::kReadSuccess).begin(),
                                 text::StatusText(text::Status::kReadSuccess).end());
  EXPECT_TRUE(app.Until([&] { return TextOf(status) == readSuccess; }))
      << "status: " << TextOf(status).size();
  EXPECT_TRUE(app.Until([&] { return ShowsColour(status, ui::kSuccessGreen); }));

  // Each page's button is pressed in turn. The != monitor test holds only when Read and Write are
  // both enabled on a page other than Monitor, or both disabled on the Monitor page.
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
  // The edit gets back its own text, so the write sends the value that was just read.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
  Click(main, kWriteButtonId);
  const HWND written = app.WaitForWindow(IsMessageBox);
  ASSERT_NE(written, nullptr);
  // 0xFFFF is kMessageBoxTextId, the box's static text.
  EXPECT_EQ(TextOf(GetDlgItem(written, 0xFFFF)), L"Written to success.");
  PostMessageW(GetDlgItem(written, IDOK), BM_CLICK, 0, 0);
  // The status line is checked only after OK has closed the box.
  EXPECT_TRUE(app.Until([&] { return TextOf(status) == L"Write success!"; }));

  Click(main, kQuitButtonId);
  // Starts at a non-zero value, so the later check passes only if the process itself reported 0.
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
  // --help is expected to exit 0 with text that names --simulate; an unknown option is expected to
  // exit 2 with text that points to --help.
  for (const Case& c :
       {Case{L"--help", L"--simulate", 0}, Case{L"--no-such-option", L"--help", 2}}) {
    AppProcess app(c.arguments);
    ASSERT_TRUE(app.started());
    const HWND box =
        app.WaitForWindow([](HWND window) { return IsBoxTitled(window, L"qelvo-user-app"); });
    ASSERT_NE(box, nullptr) << c.arguments;
    // The box's text is its static control.
    EXPECT_NE(TextOf(GetDlgItem(box, 0xFFFF)).find(c.told), std::wstring::npos) << c.arguments;
    // While this box is up, no main window exists yet.
    EXPECT_EQ(app.FindWindow(IsMainWindow), nullptr);
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(app.Ended(exitCode));
    EXPECT_EQ(exitCode, c.exitCode) << c.arguments;
  }
}

}  // namespace
}  // namespace qelvo::app
