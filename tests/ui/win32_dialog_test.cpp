// Win32 dialogs made from templates: places in dialog units, fonts, notifications from the
// platform's own messages, keys, colours, menus, message boxes and posted tasks.
#include "ui/win32/windows_api.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "ui/recording_events.h"
#include "ui/test_templates.h"
#include "ui/trend_plot.h"
#include "ui/win32/file_dialog.h"
#include "ui/win32/message_box.h"
#include "ui/win32/win32_backend.h"
#include "ui/win32/win32_dialog.h"
#include "ui/win32/windows_api.h"

#include <commctrl.h>

namespace qelvo::ui {
namespace {

using namespace testing;
using ::testing::ElementsAre;

class Win32DialogTest : public ::testing::Test {
 protected:
  // Creates a dialog through the backend and keeps it in dialogs_, so it lives until the fixture
  // ends unless a test resets it. The dynamic_cast checks that the backend made a Win32Dialog with
  // a window.
  Win32Dialog& Make(const DialogTemplate& tmpl, DialogEvents& events, Dialog* parent = nullptr,
                    std::optional<Rect> place = std::nullopt) {
    dialogs_.push_back(backend_.CreateDialog(tmpl, events, parent, place));
    auto* dialog = dynamic_cast<Win32Dialog*>(dialogs_.back().get());
    EXPECT_NE(dialog, nullptr);
    EXPECT_NE(dialog->Window(), nullptr);
    return *dialog;
  }

  // Where a control lies in its dialog's client area, in pixels.
  static RECT PlaceOf(HWND dialog, HWND control) {
    RECT rect{};
    // GetWindowRect gives screen coordinates; mapping its two corner points from the screen
    // (nullptr) into the dialog gives client-area coordinates.
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // As the dialog manager places a control: its corner and its size each in pixels.
  static RECT Pixels(HWND dialog, const Rect& units) {
    // right and bottom carry width and height here, because MapDialogRect scales each field on its
    // own. Corner and size are mapped separately and then summed, so rounding matches the dialog
    // manager's rather than mapping the far corner.
    RECT rect{units.x, units.y, units.width, units.height};
    MapDialogRect(dialog, &rect);
    return {rect.left, rect.top, rect.left + rect.right, rect.top + rect.bottom};
  }

  static LOGFONTW FontOf(HWND window) {
    LOGFONTW font{};
    // WM_GETFONT returns the control's font handle; GetObjectW fills the LOGFONTW from it.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
  }

  // Declared before dialogs_, so it is destroyed after every dialog it created, as members are
  // destroyed in reverse order.
  Win32Backend backend_;
  RecordingEvents events_;
  std::vector<std::unique_ptr<Dialog>> dialogs_;
};

}  // namespace
}  // namespace qelvo::ui

// Declared at global scope, beside RECT, so EXPECT_EQ on two RECTs finds it.
bool operator==(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

// Lets gtest print a failing RECT as its corners instead of raw bytes.
void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace qelvo::ui {
namespace {

TEST_F(Win32DialogTest, ControlsStandAtTheirTemplatePlacesInDialogUnits) {
  for (const DialogTemplate& tmpl :
       {SmallWindow(), WindowWithMenu(), SmallWindow(WindowStyle::Popup)}) {
    auto& d = Make(tmpl, events_);
    for (const auto& c : tmpl.controls) {
      // Controls without an id cannot be found by GetDlgItem, so they are not checked.
      if (c.id == kNoId)
        continue;
      EXPECT_EQ(PlaceOf(d.Window(), GetDlgItem(d.Window(), c.id)),
                Pixels(d.Window(), {c.x, c.y, c.width, c.height}))
          << tmpl.id << " control " << c.id;
    }
    // The client area keeps the template's size, below a menu bar too.
    RECT client{};
    GetClientRect(d.Window(), &client);
    // Comparing from (0,0) to the template's size shows that a menu bar takes no room from the
    // client area.
    EXPECT_EQ(client, Pixels(d.Window(), {0, 0, tmpl.width, tmpl.height})) << tmpl.id;
    // A menu exists exactly when the template has a menu bar.
    EXPECT_EQ(GetMenu(d.Window()) != nullptr, !tmpl.menuBar.empty()) << tmpl.id;
  }
}

TEST_F(Win32DialogTest, TheTemplateFontDecidesTheFaceWeightAndCharacterSet) {
  struct Case {
    FontSpec font;
    const wchar_t* face;
    LONG weight;
    BYTE charset;
  };
  for (const Case& c : {Case{{9, false}, L"MS Shell Dlg", FW_NORMAL, DEFAULT_CHARSET},
                        Case{{10, true}, L"System", FW_BOLD, GB2312_CHARSET}}) {
    DialogTemplate tmpl = SmallWindow(WindowStyle::Popup);
    tmpl.font = c.font;
    auto& d = Make(tmpl, events_);
    const LOGFONTW font = FontOf(GetDlgItem(d.Window(), kButton));
    EXPECT_STREQ(font.lfFaceName, c.face);
    EXPECT_EQ(font.lfWeight, c.weight);
    EXPECT_EQ(font.lfCharSet, c.charset);
    HDC screen = GetDC(nullptr);
    // The height is the point size at the screen's vertical resolution, negative to request
    // character height: 9 points at 96 dpi gives -MulDiv(9, 96, 72) = -12.
    EXPECT_EQ(font.lfHeight, -MulDiv(c.font.points, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);
  }
}

TEST_F(Win32DialogTest, APageLiesExactlyOverItsPlaceAndIsAControlParent) {
  auto& parent = Make(PageAreaParent(), events_);
  RecordingEvents pageEvents;
  auto& page = Make(SmallPage(), pageEvents, &parent, kPageArea);
  EXPECT_EQ(GetParent(page.Window()), parent.Window());
  // The page is placed at kPageArea in the parent's dialog units.
  EXPECT_EQ(PlaceOf(parent.Window(), page.Window()), Pixels(parent.Window(), kPageArea));
  // WS_EX_CONTROLPARENT lets the parent's Tab navigation step into the page's controls.
  EXPECT_TRUE(GetWindowLongW(page.Window(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_FALSE(page.IsShown());
  page.Show();
  page.Show();
  page.Hide();
  // The repeated Show adds no second "shown"; each event is logged only on a change of state.
  EXPECT_THAT(pageEvents.log, ElementsAre("shown", "hidden"));
  // The parent's going hides the page first.
  page.Show();
  // dialogs_.front() is the parent; destroying it must report "hidden" to the page's events while
  // the page object itself still exists.
  dialogs_.front().reset();
  EXPECT_THAT(pageEvents.log, ElementsAre("shown", "hidden", "shown", "hidden"));
  EXPECT_FALSE(page.IsShown());
}

TEST_F(Win32DialogTest, ClicksFocusAndTheCloseBoxComeFromThePlatformsMessages) {
  auto& d = Make(SmallWindow(), events_);
  d.Show();
  // BM_CLICK makes the button send its own notification, so the events come through the platform's
  // message path.
  SendMessageW(GetDlgItem(d.Window(), kButton), BM_CLICK, 0, 0);
  SendMessageW(GetDlgItem(d.Window(), kCheckBox), BM_CLICK, 0, 0);
  d.SetFocus(kEdit);
  SendMessageW(d.Window(), WM_CLOSE, 0, 0);
  d.Hide();
  // Clicks log the control id, and focus logs the id of the control that took it.
  EXPECT_THAT(events_.log,
              ElementsAre("shown", "click 10", "click 11", "focus 1011", "close", "hidden"));
  // The BM_CLICK on the check box also toggled its state.
  EXPECT_TRUE(d.Checked(kCheckBox));
}

TEST_F(Win32DialogTest, ControlsKeepTheirTextsStatesAndAccessibleNames) {
  auto& d = Make(SmallWindow(), events_);
  d.SetText(kEdit, u"读零点 12");
  d.SetText(kTips, u"Tips");
  EXPECT_EQ(d.Text(kEdit), u"读零点 12");
  EXPECT_EQ(d.Text(kTips), u"Tips");
  EXPECT_EQ(d.Text(kLabel), u"标签");
  EXPECT_FALSE(d.ControlVisible(kHiddenEdit));
  d.SetControlVisible(kHiddenEdit, true);
  EXPECT_TRUE(d.ControlVisible(kHiddenEdit));
  d.SetEnabled(kButton, false);
  EXPECT_FALSE(d.Enabled(kButton));
  d.SetChecked(kCheckBox, true);
  EXPECT_TRUE(d.Checked(kCheckBox));
  d.SetAccessibleName(kEdit, u"Value");
  EXPECT_EQ(d.AccessibleName(kEdit), u"Value");
  // ControlRect reports the template's dialog units, not pixels.
  EXPECT_EQ(d.ControlRect(kButton), (Rect{6, 80, 50, 14}));
  // An id with no control reads as empty text.
  EXPECT_EQ(d.Text(999), u"");
}

TEST_F(Win32DialogTest, TextColoursAndTheBoldFontReachTheControls) {
  auto& d = Make(SmallWindow(), events_);
  struct Case {
    int id;
    UINT message;
    Rgb colour;
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c :
       {Case{kTips, WM_CTLCOLORSTATIC, kSuccessGreen}, Case{kTips, WM_CTLCOLORSTATIC, kFailureRed},
        Case{kEdit, WM_CTLCOLOREDIT, kTipsBlue}}) {
    d.SetTextColor(c.id, c.colour);
    EXPECT_EQ(d.TextColor(c.id), c.colour);
    // A colour no case uses, so a matching GetTextColor proves the dialog's handler set it.
    SetTextColor(dc, RGB(1, 2, 3));
    const LRESULT brush = SendMessageW(d.Window(), c.message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(GetDlgItem(d.Window(), c.id)));
    // The handler must also return a background brush, or the control would fall back to default
    // painting.
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(dc), RGB(c.colour.r, c.colour.g, c.colour.b)) << c.id;
  }
  d.SetTextColor(kTips, std::nullopt);
  EXPECT_EQ(d.TextColor(kTips), std::nullopt);
  SendMessageW(d.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(GetDlgItem(d.Window(), kTips)));
  // After clearing, the handler no longer applies the last colour set.
  EXPECT_NE(GetTextColor(dc), RGB(kFailureRed.r, kFailureRed.g, kFailureRed.b));
  DeleteDC(dc);

  const LOGFONTW before = FontOf(GetDlgItem(d.Window(), kTips));
  d.SetBold(kTips);
  const LOGFONTW after = FontOf(GetDlgItem(d.Window(), kTips));
  EXPECT_EQ(after.lfWeight, FW_BOLD);
  // SetBold changes only the weight: height and face stay those of the control's font.
  EXPECT_EQ(after.lfHeight, before.lfHeight);
  EXPECT_STREQ(after.lfFaceName, before.lfFaceName);
}

TEST_F(Win32DialogTest, RunModalTakesEscEnterAndPostedTasksUntilEndModal) {
  auto& d = Make(SmallWindow(WindowStyle::Popup), events_);
  HWND edit = GetDlgItem(d.Window(), kEdit);
  HWND button = GetDlgItem(d.Window(), kButton);
  // Runs inside RunModal before its loop, so everything queued here waits for the loop.
  events_.onInit = [&] {
    // Queued before the loop runs, taken in order by it.
    PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    // Queued between the key messages, so the focus moves to the button before the third key
    // arrives.
    backend_.Post([&] { d.SetFocus(kButton); });
    PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0);
    // Posting from another thread shows Post queues work for the dialog's thread; join keeps this
    // task behind the others.
    std::thread([&] { backend_.Post([&] { d.EndModal(kResultOk); }); }).join();
  };
  EXPECT_EQ(d.RunModal(), kResultOk);
  // Esc and Enter in the edit give the key events; Enter on the focused button clicks it instead.
  EXPECT_THAT(events_.log,
              ElementsAre("init", "shown", "cancel key", "ok key", "click 10", "hidden"));
  EXPECT_FALSE(d.IsShown());
}

TEST_F(Win32DialogTest, AWindowThatOpensKeepsTheKeysSoEnterPressesNoButton) {
  auto& d = Make(ButtonFirstPopup(), events_);
  // Filled in by the posted task, which runs only once the loop is running.
  HWND focused = nullptr;
  events_.onInit = [&] {
    backend_.Post([&] {
      focused = GetFocus();
      PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 0);
      backend_.Post([&] { d.EndModal(kResultOk); });
    });
  };
  EXPECT_EQ(d.RunModal(), kResultOk);
  // After opening, the focus is on the dialog window itself, not its first button, so Enter
  // reaches the dialog as "ok key" and logs no click.
  EXPECT_EQ(focused, d.Window());
  EXPECT_THAT(events_.log, ElementsAre("init", "shown", "ok key", "hidden"));
}

TEST_F(Win32DialogTest, EndedInInitTheDialogIsNeverShown) {
  auto& d = Make(SmallWindow(WindowStyle::Popup), events_);
  events_.onInit = [&] { d.EndModal(kResultCancel); };
  EXPECT_EQ(d.RunModal(), kResultCancel);
  // Ending in init skips showing, so neither "shown" nor "hidden" is logged.
  EXPECT_THAT(events_.log, ElementsAre("init"));
}

TEST_F(Win32DialogTest, MenuItemsAreChosenOnlyWhileEnabled) {
  auto& d = Make(WindowWithMenu(), events_);
  EXPECT_TRUE(d.MenuItemEnabled(kSaveCommand));
  d.SetMenuItemEnabled(kSaveCommand, false);
  EXPECT_FALSE(d.MenuItemEnabled(kSaveCommand));
  // An id that is no menu item reads as disabled.
  EXPECT_FALSE(d.MenuItemEnabled(kButton));
  wchar_t text[64] = {};
  GetMenuStringW(GetMenu(d.Window()), kOpenCommand, text, 64, MF_BYCOMMAND);
  // The item text carries its accelerator after a tab.
  EXPECT_STREQ(text, L"Open...\tCtrl+O");
  // The disabled save command is ignored and logs nothing.
  SendMessageW(d.Window(), WM_COMMAND, MAKEWPARAM(kSaveCommand, 0), 0);
  // Notification code 1, as an accelerator sends, is handled like a menu choice (code 0).
  SendMessageW(d.Window(), WM_COMMAND, MAKEWPARAM(kOpenCommand, 1), 0);
  SendMessageW(d.Window(), WM_COMMAND, MAKEWPARAM(kAboutCommand, 0), 0);
  EXPECT_THAT(events_.log, ElementsAre("menu 40001", "menu 40021"));
}

TEST(Win32MessageBoxTest, ButtonsIconsAndAnswersFollowTheRule) {
  struct Case {
    Buttons buttons;
    Icon icon;
    UINT flags;
    int pressed;
    Answer answer;
  };
  // The fourth case shows IDCANCEL on Yes/No buttons, as the close box returns, mapped to No.
  const Case cases[] = {
      {Buttons::Ok, Icon::None, MB_OK, IDOK, Answer::Ok},
      {Buttons::OkCancel, Icon::Exclamation, MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL,
       Answer::Cancel},
      {Buttons::YesNo, Icon::Question, MB_YESNO | MB_ICONQUESTION, IDYES, Answer::Yes},
      {Buttons::YesNo, Icon::Question, MB_YESNO | MB_ICONQUESTION, IDCANCEL, Answer::No},
      {Buttons::RetryCancel, Icon::Exclamation, MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDRETRY,
       Answer::Retry},
  };
  for (const Case& c : cases) {
    // Only the button and icon bits are compared, so other flags MessageBoxFlags may set do not
    // matter.
    EXPECT_EQ(MessageBoxFlags(c.buttons, c.icon) & (MB_TYPEMASK | MB_ICONMASK), c.flags);
    EXPECT_EQ(AnswerOfResult(c.pressed, c.buttons), c.answer);
  }
}

// Answers the message box once it is activated and whole, on the thread that shows it.
HHOOK answerHook = nullptr;
// Globals, because a hook procedure receives no context pointer of its own.
Backend* answeringBackend = nullptr;
std::wstring shownTitle;
std::wstring shownText;
LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam) {
  // At activation the box is not yet whole, so the reading is posted to run once its own loop
  // takes the task.
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    answeringBackend->Post([box] {
      wchar_t title[64] = {};
      GetWindowTextW(box, title, 64);
      shownTitle = title;
      // The box's text is its static control.
      wchar_t text[256] = {};
      // 0xFFFF is the static control's id in the box.
      GetDlgItemTextW(box, 0xFFFF, text, 256);
      shownText = text;
      // Presses Retry, ending the box from within its own loop.
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDRETRY, BN_CLICKED), 0);
    });
  }
  // Passes every event on, as a hook must, whatever its code.
  return CallNextHookEx(answerHook, code, wParam, lParam);
}

TEST_F(Win32DialogTest, AMessageBoxIsTitledAndAnswered) {
  answeringBackend = &backend_;
  // Hooked on this thread only, since ShowMessage shows the box and blocks here.
  answerHook = SetWindowsHookExW(WH_CBT, &AnswerBox, nullptr, GetCurrentThreadId());
  const Answer answer = backend_.ShowMessage(u"Port gone", Buttons::RetryCancel, Icon::Exclamation);
  UnhookWindowsHookEx(answerHook);
  EXPECT_EQ(answer, Answer::Retry);
  // The box's title comes from the backend, not from the caller.
  EXPECT_EQ(shownTitle, L"Qelvo User App");
  EXPECT_EQ(shownText, L"Port gone");
}

TEST_F(Win32DialogTest, TheTrendControlDrawsItsLinesAndMarksWithGdi) {
  DialogTemplate tmpl = SmallWindow();
  constexpr int kTrend = 20;
  tmpl.controls.push_back(Control(kTrend, ControlKind::Trend, 0, 0, 160, 100));
  auto& d = Make(tmpl, events_);
  TrendPlot plot;
  plot.places = 10;
  plot.sampleCount = 10;
  plot.marks = {5};
  TrendLine line;
  line.caption = u"Motor Speed";
  for (int k = 0; k < 10; ++k)
    line.samples.push_back(k * 100.0);
  plot.lines = {line};
  d.SetTrend(kTrend, plot);

  HWND control = GetDlgItem(d.Window(), kTrend);
  RECT client{};
  GetClientRect(control, &client);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // A negative height makes a top-down bitmap, so the pixels start at the top-left corner.
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  // WM_PRINTCLIENT asks the control to paint its client area into the memory DC.
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  // Flushes batched GDI drawing so the bits hold it before they are read.
  GdiFlush();
  auto drawn = [&](Rgb colour) {
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // 32-bit DIB pixels lie in memory as blue, green, red, unused, so the low 24 bits of a
    // little-endian word read 0xRRGGBB.
    const std::uint32_t wanted = (colour.r << 16) | (colour.g << 8) | colour.b;
    for (int i = 0; i < client.right * client.bottom; ++i)
      if ((pixels[i] & 0xFFFFFF) == wanted)
        return true;
    return false;
  };
  EXPECT_TRUE(drawn(TrendLineColour(0)));
  EXPECT_TRUE(drawn(kTrendMarkColour));
  // White is expected somewhere as well.
  EXPECT_TRUE(drawn(Rgb{255, 255, 255}));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST_F(Win32DialogTest, TheDialogPaintsBeneathAGroupBox) {
  auto& d = Make(SmallWindow(WindowStyle::Popup), events_);
  d.Show();
  // Above the windows of tests running beside this one.
  SetWindowPos(d.Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RedrawWindow(d.Window(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Inside the group box where no control lies, and outside every control: both are the
  // dialog's own background. The screen is read, as a person sees it.
  POINT inside{135, 15};
  POINT outside{78, 86};
  for (POINT* p : {&inside, &outside}) {
    RECT units{p->x, p->y, 0, 0};
    // The zero-size rect maps only its corner from dialog units to pixels.
    MapDialogRect(d.Window(), &units);
    *p = {units.left, units.top};
    ClientToScreen(d.Window(), p);
  }
  HDC screen = GetDC(nullptr);
  const COLORREF background = GetPixel(screen, outside.x, outside.y);
  // The pixel inside the group box must match the background outside every control.
  EXPECT_EQ(GetPixel(screen, inside.x, inside.y), background);
  ReleaseDC(nullptr, screen);
}

TEST(Win32FileDialogTest, TheTypeListPairsEachNameWithItsPatterns) {
  FileDialogRequest request;
  request.filters = {{u"Settings files", {u"*.qbk"}}, {u"All files", {u"*.*", u"*"}}};
  // std::size counts the final NUL of the literal, giving the list its double-NUL end.
  constexpr wchar_t kList[] = L"Settings files (*.qbk)\0*.qbk\0All files (*.*;*)\0*.*;*\0";
  // The array's own NUL ends the list with its second.
  EXPECT_EQ(FileFilterList(request), std::wstring(kList, std::size(kList)));
}

// Reads the list dialog once it is whole, then gives up on it with Esc's command.
HHOOK listHook = nullptr;
Backend* listBackend = nullptr;
int listedRows = -1;
LRESULT CALLBACK ReadListAndGiveUp(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND dialog = reinterpret_cast<HWND>(wParam);
    listBackend->Post([dialog] {
      // Finds the list view among the dialog's children.
      HWND list = FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
      // -1 marks a dialog with no list view, so the row check fails.
      listedRows = list ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : -1;
      // Sends IDCANCEL whether or not the dialog offers Cancel; only the answer differs.
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
  }
  return CallNextHookEx(listHook, code, wParam, lParam);
}

TEST_F(Win32DialogTest, TheListDialogShowsItsRowsAndGivesUpOnlyWhereItOffersCancel) {
  ListDialogRequest request;
  request.title = u"Changes";
  request.message = u"These settings differ:";
  request.columns = {u"Address", u"Setting", u"Now", u"Then"};
  request.rows = {{u"0x10", u"Motor Speed", u"1", u"2"}, {u"0x12", u"Fault", u"3", u"4"}};
  listBackend = &backend_;
  for (const bool offerCancel : {true, false}) {
    request.offerCancel = offerCancel;
    // Reset each pass so a stale count cannot satisfy the check.
    listedRows = -1;
    listHook = SetWindowsHookExW(WH_CBT, &ReadListAndGiveUp, nullptr, GetCurrentThreadId());
    const Answer answer = backend_.ShowList(request);
    UnhookWindowsHookEx(listHook);
    // Without a Cancel offer, the same IDCANCEL gives Ok.
    EXPECT_EQ(answer, offerCancel ? Answer::Cancel : Answer::Ok);
    EXPECT_EQ(listedRows, 2);
  }
}

}  // namespace
}  // namespace qelvo::ui
