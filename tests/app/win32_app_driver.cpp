/*
 * Starts the user app as a child process and drives it from outside through Win32. AppProcess owns
 * the process and thread handles and looks for windows on the program's user-interface thread. The
 * free functions recognise windows by class, title and control id, read their text, press buttons
 * and copy what the screen shows. Every wait goes through Until, which polls every kPollMs and
 * stops when the condition holds, when the process ends or when kHangGuardMs has passed.
 * Predicates such as IsMessageBox and IsMainWindow feed FindWindow and WaitForWindow, and the
 * handles these return feed the control lookups and screen copies.
 */
#include "app/win32_app_driver.h"

#include <cstdint>
#include <cstdlib>

#include "app/main_window_controls.h"

namespace qelvo::app::driver {
namespace {

// Poll interval; it is spent waiting on the process handle, so a program that exits cuts the wait
// short.
constexpr DWORD kPollMs = 10;
constexpr int kTextCapacity = 512;
// Glyph edges are blended with the background; their cores keep the colour within this much.
constexpr int kColourTolerance = 48;

// Per-channel match: with tolerance 48, drawn 200 against wanted 160 differs by 40 and passes, and
// 100 against 160 differs by 60 and fails.
bool Near(std::uint8_t drawn, std::uint8_t wanted) {
  return std::abs(static_cast<int>(drawn) - static_cast<int>(wanted)) <= kColourTolerance;
}

}  // namespace

std::wstring TextOf(HWND window) {
  wchar_t text[kTextCapacity] = {};
  DWORD_PTR copied = 0;
  // A hung window cannot block this for longer than kHangGuardMs. On timeout or failure the zeroed
  // buffer gives an empty string, and text beyond 511 characters is cut off.
  SendMessageTimeoutW(window, WM_GETTEXT, kTextCapacity, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                      kHangGuardMs, &copied);
  return text;
}

std::wstring Wide(std::u16string_view text) {
  // Each UTF-16 code unit is copied into one wchar_t.
  return {text.begin(), text.end()};
}

AppProcess::AppProcess(const std::wstring& arguments) {
  // Quoting the executable path keeps spaces in it from splitting the command line; CreateProcessW
  // needs a writable buffer, hence data() below.
  std::wstring commandLine = L"\"" QELVO_USER_APP_EXE L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_) != FALSE;
}

AppProcess::~AppProcess() {
  if (!started_)
    return;
  // Only a program that is still running is killed, with exit code 1; both handles are closed
  // either way.
  if (running())
    TerminateProcess(process_.hProcess, 1);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool AppProcess::running() const {
  // A zero timeout only samples the handle: WAIT_TIMEOUT means not yet signalled, so the program
  // is still running.
  return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND AppProcess::FindWindow(const std::function<bool(HWND)>& test) const {
  struct Search {
    const std::function<bool(HWND)>* test;
    HWND found = nullptr;
  } search{&test};
  // EnumThreadWindows walks the top-level windows of the started thread. The callback is
  // captureless so it can be a plain function pointer, which is why the test and the result travel
  // through the Search passed as LPARAM. Returning FALSE stops the walk at the first match.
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

HWND AppProcess::WaitForWindow(const std::function<bool(HWND)>& test) const {
  HWND found = nullptr;
  Until([&] { return (found = FindWindow(test)) != nullptr; });
  return found;
}

bool AppProcess::Until(const std::function<bool()>& condition) const {
  const ULONGLONG start = GetTickCount64();
  while (!condition()) {
    // On process exit or timeout the condition is checked once more, so a state reached during the
    // last wait still counts.
    if (WaitForSingleObject(process_.hProcess, kPollMs) == WAIT_OBJECT_0 ||
        GetTickCount64() - start > kHangGuardMs)
      return condition();
  }
  return true;
}

bool AppProcess::Ended(DWORD& exitCode) const {
  if (WaitForSingleObject(process_.hProcess, kHangGuardMs) != WAIT_OBJECT_0)
    return false;
  return GetExitCodeProcess(process_.hProcess, &exitCode) != FALSE;
}

bool IsBoxTitled(HWND window, const std::wstring& wanted) {
  wchar_t cls[16] = {};
  // Class #32770 is the standard dialog class, which the main window shares with message boxes;
  // having no page area is what tells a box apart. Titles longer than 63 characters are cut off
  // and so cannot match.
  GetClassNameW(window, cls, 16);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  return std::wstring(cls) == L"#32770" && title == wanted &&
         GetDlgItem(window, kPageAreaId) == nullptr;
}

bool IsMessageBox(HWND window) {
  return IsBoxTitled(window, L"Qelvo User App");
}

bool IsMessageBoxSaying(HWND window, std::u16string_view text) {
  return IsMessageBox(window) && TextOf(GetDlgItem(window, kMessageBoxTextId)) == Wide(text);
}

bool IsMainWindow(HWND window) {
  return GetDlgItem(window, kPageAreaId) != nullptr && GetDlgItem(window, kStatusLineId) != nullptr;
}

void Click(HWND dialog, int id) {
  PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

HWND PageOverPageArea(HWND main) {
  const RECT area = ScreenRect(GetDlgItem(main, kPageAreaId));
  // Walks the direct children in z-order and takes the first visible dialog whose screen rectangle
  // equals the page area's exactly.
  for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    const RECT rect = ScreenRect(child);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(child) && EqualRect(&rect, &area))
      return child;
  }
  return nullptr;
}

ScreenPicture CopyFromScreen(HWND window) {
  // From the screen: another process's window surface is not ours to read.
  const RECT rect = ScreenRect(window);
  ScreenPicture picture;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0)
    return picture;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // GdiFlush makes sure the BitBlt has finished before the DIB bits are read.
  GdiFlush();
  const auto* first = static_cast<const std::uint8_t*>(bits);
  picture.width = width;
  picture.height = height;
  // Four bytes per pixel: a 100 by 20 window gives 8000 bytes.
  picture.bgrx.assign(first, first + std::size_t{4} * width * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

bool ShowsColour(HWND control, ui::Rgb colour) {
  const ScreenPicture picture = CopyFromScreen(control);
  const std::vector<std::uint8_t>& p = picture.bgrx;
  // One pixel that is close in all three of blue, green and red is enough; the spare byte is
  // ignored.
  for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
    if (Near(p[i], colour.b) && Near(p[i + 1], colour.g) && Near(p[i + 2], colour.r))
      return true;
  }
  return false;
}

}  // namespace qelvo::app::driver
