/*
 * Implements Dialog over a modeless Win32 dialog built from a template in memory. Creation matches
 * the template's controls to their windows by order, then adds the charset font, pictures, menu
 * bar, shortcuts and icon; accessors reach controls by template id through Find. DialogProc routes
 * messages to Handle through the object pointer in DWLP_USER, and clicks, keys, menu commands and
 * showing go out to DialogEvents. RunModal runs its own message loop with the thread's other
 * windows disabled until EndModal is called. alive_ lets loops notice that an event handler
 * destroyed the dialog, and a parent detaches its children before its own window goes.
 */
#include "ui/win32/win32_dialog.h"

#include <algorithm>

#include "ui/control_traits.h"
#include "ui/win32/dialog_template_memory.h"
#include "ui/win32/picture_bitmap.h"
#include "ui/win32/trend_control.h"
#include "ui/win32/win32_text.h"

namespace qelvo::ui {

namespace {

// The notification code WM_COMMAND carries in its high word when an accelerator sent it.
constexpr WORD kAcceleratorNotification = 1;

Win32Dialog* DialogOf(HWND hwnd) {
  // DWLP_USER holds the owning Win32Dialog, or 0 once Destroy or ParentGone has cut the link.
  return hwnd ? reinterpret_cast<Win32Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER)) : nullptr;
}

bool IsPushButtonWindow(HWND control) {
  wchar_t cls[16] = {};
  // The class name is compared case-insensitively; a name longer than 15 characters is cut short
  // and so never matches.
  if (!control || GetClassNameW(control, cls, 16) == 0 || lstrcmpiW(cls, L"Button") != 0)
    return false;
  const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  // Check boxes and radio buttons share the Button class; only the push styles count.
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool PlainKey() {
  // GetKeyState is negative while a key is down, so a plain key means Ctrl, Alt and Shift are all
  // up.
  return GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

void CentreOnWorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT rect{};
  // The window's own monitor is used, or the primary one; if either query fails, the window stays
  // where it is.
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor) == FALSE ||
      GetWindowRect(window, &rect) == FALSE)
    return;
  const RECT& work = monitor.rcWork;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // For example, a 1920-pixel-wide work area and a 400-pixel window give a left edge of 760.
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring MenuItemText(const MenuItemTemplate& item) {
  std::wstring text = WideString(item.text);
  if (item.shortcut) {
    text += L"\tCtrl+";
    // A tab right-aligns the shortcut in the menu, for example "Open\tCtrl+O".
    text += static_cast<wchar_t>(item.shortcut->letter);
  }
  return text;
}

// The enabled top-level windows of this thread but one, disabled while a modal dialog runs.
class ThreadWindowsDisabled {
 public:
  explicit ThreadWindowsDisabled(HWND except) : except_(except) {
    // Windows are collected first and disabled afterwards, so only those visible and enabled at
    // this moment are touched.
    EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
    for (HWND window : disabled_)
      EnableWindow(window, FALSE);
  }
  ~ThreadWindowsDisabled() {
    // Windows destroyed meanwhile are skipped; windows that were already disabled were never
    // collected, so they stay disabled.
    for (HWND window : disabled_)
      if (IsWindow(window) != FALSE)
        EnableWindow(window, TRUE);
  }
  ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
  ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM self) {
    auto* me = reinterpret_cast<ThreadWindowsDisabled*>(self);
    if (window != me->except_ && IsWindowVisible(window) != FALSE &&
        IsWindowEnabled(window) != FALSE)
      me->disabled_.push_back(window);
    return TRUE;
  }
  HWND except_;
  std::vector<HWND> disabled_;
};

}  // namespace

Win32Dialog::Win32Dialog(const DialogTemplate& tmpl, DialogEvents& events, Dialog* parent,
                         std::optional<Rect> place)
    : template_(tmpl), events_(events) {
  CreateWindowFromTemplate(parent, place);
}

Win32Dialog::~Win32Dialog() {
  *alive_ = false;
  // Children vanish with this window: each is told first, while it is whole.
  for (Win32Dialog* child : std::vector(children_))
    child->ParentGone();
  // The owner hears the dialog hide before the window goes, just as WM_SHOWWINDOW would have told
  // it.
  if (toldShown_) {
    toldShown_ = false;
    events_.OnShown(false);
  }
  Destroy();
  // The dialog leaves its parent's list, so the parent's destructor will not reach it.
  if (parent_)
    std::erase(parent_->children_, this);
}

void Win32Dialog::CreateWindowFromTemplate(Dialog* parent, std::optional<Rect> place) {
  // Only a Win32Dialog that has a window can be a parent; any other parent makes this dialog
  // top-level and unowned.
  parent_ = dynamic_cast<Win32Dialog*>(parent);
  if (parent_ && !parent_->hwnd_)
    parent_ = nullptr;
  if (parent_)
    parent_->children_.push_back(this);
  // With a place, the dialog becomes a child inside the parent's client area; without one, it is a
  // top-level window owned by the parent's root.
  const bool asChild = parent_ != nullptr && place.has_value();
  const std::vector<std::uint16_t> memory = BuildDialogTemplate(template_, asChild);
  HWND owner =
      parent_ ? (asChild ? parent_->hwnd_ : GetAncestor(parent_->hwnd_, GA_ROOT)) : nullptr;
  hwnd_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                     reinterpret_cast<LPCDLGTEMPLATEW>(memory.data()), owner,
                                     &DialogProc, reinterpret_cast<LPARAM>(this));
  // On failure, hwnd_ stays null and controls_ stays empty, so every accessor finds nothing.
  if (!hwnd_)
    return;
  FindControlWindows();
  SetTemplateCharset();

  if (asChild) {
    // Corner and size each in pixels, as the dialog manager places the control it lies over.
    RECT pixels{place->x, place->y, place->width, place->height};
    MapDialogRect(parent_->hwnd_, &pixels);
    SetWindowPos(hwnd_, HWND_TOP, pixels.left, pixels.top, pixels.right, pixels.bottom,
                 SWP_NOACTIVATE);
    return;
  }
  // Child dialogs get no menu bar, icon or centring, since they return above.
  if (!template_.menuBar.empty())
    AddMenuBar();
  SetWindowIcon();
  if (template_.style == WindowStyle::Popup)
    CentreOnWorkArea(hwnd_);
}

void Win32Dialog::SetTemplateCharset() {
  // The dialog manager makes the template's font with the default character set; a template
  // that asks for another gets the same font again with its own set.
  const BYTE charset = FaceOf(template_.font).charset;
  LOGFONTW font{};
  auto* const current = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  // Nothing changes when there is no font or when its character set already matches.
  if (!current || GetObjectW(current, sizeof font, &font) == 0 || font.lfCharSet == charset)
    return;
  font.lfCharSet = charset;
  HFONT withCharset = CreateFontIndirectW(&font);
  if (!withCharset)
    return;
  // The font is kept in gdiObjects_ for as long as the dialog and its controls use it.
  gdiObjects_.emplace_back(withCharset);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(withCharset), FALSE);
  for (const Control& c : controls_)
    if (c.hwnd)
      SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(withCharset), FALSE);
}

void Win32Dialog::FindControlWindows() {
  // The dialog manager makes the controls in template order, each after the one before: those
  // without an id of their own are found by their place.
  controls_.reserve(template_.controls.size());
  HWND item = GetWindow(hwnd_, GW_CHILD);
  for (const ControlTemplate& tmpl : template_.controls) {
    // One Control per template entry, in order, even once the windows run out, so entries line up
    // with template_.controls; such entries have a null hwnd.
    Control& c = controls_.emplace_back(Control{&tmpl, item, std::nullopt, {}});
    if (!item)
      continue;
    if (c.tmpl->kind == ControlKind::Picture) {
      if (HBITMAP bitmap = BitmapFromFile(c.tmpl->picture)) {
        gdiObjects_.emplace_back(bitmap);
        // The bitmap is kept in gdiObjects_ because the static control does not take ownership of
        // an image set with STM_SETIMAGE.
        SendMessageW(c.hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
      }
    }
    item = GetWindow(item, GW_HWNDNEXT);
  }
}

void Win32Dialog::SetWindowIcon() {
  // One icon serves both sizes; Destroy frees it.
  icon_ = IconFromImage(template_.icon);
  if (icon_) {
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  }
}

void Win32Dialog::AddMenuBar() {
  menu_ = CreateMenu();
  std::vector<ACCEL> keys;
  for (const MenuTemplate& menu : template_.menuBar) {
    HMENU popup = CreatePopupMenu();
    for (const MenuItemTemplate& item : menu.items) {
      if (item.IsSeparator()) {
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.id), MenuItemText(item).c_str());
      if (item.shortcut)
        keys.push_back({FVIRTKEY | FCONTROL, static_cast<WORD>(item.shortcut->letter),
                        static_cast<WORD>(item.id)});
    }
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), WideString(menu.title).c_str());
  }
  if (!keys.empty())
    shortcuts_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));

  // The client area keeps the template's size below the bar: the window grows by its height.
  RECT before{};
  GetClientRect(hwnd_, &before);
  SetMenu(hwnd_, menu_);
  RECT after{};
  GetClientRect(hwnd_, &after);
  RECT window{};
  GetWindowRect(hwnd_, &window);
  // For example, a client height of 300 before the bar and 281 after gives a growth of 19.
  const int grow = (before.bottom - before.top) - (after.bottom - after.top);
  SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + grow,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Win32Dialog::Control* Win32Dialog::Find(int id) {
  // kNoId controls are never found; while there is no window, nothing is.
  if (id == kNoId || !hwnd_)
    return nullptr;
  for (Control& c : controls_)
    if (c.tmpl->id == id)
      return c.hwnd ? &c : nullptr;
  return nullptr;
}

const Win32Dialog::Control* Win32Dialog::Find(int id) const {
  // The const overload reuses the same search.
  return const_cast<Win32Dialog*>(this)->Find(id);
}

const Win32Dialog::Control* Win32Dialog::FindByWindow(HWND control) const {
  for (const Control& c : controls_)
    if (c.hwnd == control)
      return &c;
  return nullptr;
}

void Win32Dialog::SetText(int id, std::u16string_view text) {
  Control* c = Find(id);
  if (!c)
    return;
  SetWindowTextW(c->hwnd, WideString(text).c_str());
  // Show the start of a long value, as the user would see it after typing from the left.
  if (c->tmpl->kind == ControlKind::Edit)
    SendMessageW(c->hwnd, EM_SETSEL, 0, 0);
}

std::u16string Win32Dialog::Text(int id) const {
  const Control* c = Find(id);
  if (!c)
    return {};
  // The length is read with room for the terminator, and the buffer is then cut to the count
  // GetWindowTextW actually copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(c->hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(c->hwnd, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

void Win32Dialog::SetControlVisible(int id, bool visible) {
  if (Control* c = Find(id))
    ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool Win32Dialog::ControlVisible(int id) const {
  const Control* c = Find(id);
  // Only the control's own WS_VISIBLE bit is read, so this is true even when the dialog itself is
  // hidden.
  return c != nullptr && (GetWindowLongW(c->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Dialog::SetEnabled(int id, bool enabled) {
  if (Control* c = Find(id))
    EnableWindow(c->hwnd, enabled ? TRUE : FALSE);
}

bool Win32Dialog::Enabled(int id) const {
  const Control* c = Find(id);
  return c != nullptr && (GetWindowLongW(c->hwnd, GWL_STYLE) & WS_DISABLED) == 0;
}

void Win32Dialog::SetChecked(int id, bool checked) {
  Control* c = Find(id);
  // Only check boxes take a check; other kinds ignore the call.
  if (c && c->tmpl->kind == ControlKind::CheckBox)
    SendMessageW(c->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Win32Dialog::Checked(int id) const {
  const Control* c = Find(id);
  return c != nullptr && c->tmpl->kind == ControlKind::CheckBox &&
         SendMessageW(c->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Dialog::SetTextColor(int id, std::optional<Rgb> colour) {
  Control* c = Find(id);
  if (!c)
    return;
  c->colour = colour;
  // Invalidating with erase makes the control repaint, and the WM_CTLCOLOR* handler then applies
  // the new colour.
  InvalidateRect(c->hwnd, nullptr, TRUE);
}

std::optional<Rgb> Win32Dialog::TextColor(int id) const {
  const Control* c = Find(id);
  return c ? c->colour : std::nullopt;
}

void Win32Dialog::SetBold(int id) {
  Control* c = Find(id);
  if (!c)
    return;
  LOGFONTW font{};
  auto* const current = reinterpret_cast<HFONT>(SendMessageW(c->hwnd, WM_GETFONT, 0, 0));
  if (!current || GetObjectW(current, sizeof font, &font) == 0)
    return;
  // The control's current font is copied with bold weight; each call makes a new font kept in
  // gdiObjects_.
  font.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&font);
  if (!bold)
    return;
  gdiObjects_.emplace_back(bold);
  SendMessageW(c->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE);
}

void Win32Dialog::SetAccessibleName(int id, std::u16string_view name) {
  // Screen readers name an edit after the label before it in the template, which the item
  // slots give every edit; the name is kept for those who ask the dialog.
  if (Control* c = Find(id))
    c->accessibleName = name;
}

std::u16string Win32Dialog::AccessibleName(int id) const {
  const Control* c = Find(id);
  return c ? c->accessibleName : std::u16string();
}

void Win32Dialog::SetFocus(int id) {
  Control* c = Find(id);
  if (c && TakesFocus(c->tmpl->kind))
    SendMessageW(GetAncestor(hwnd_, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c->hwnd),
                 TRUE);
}

Rect Win32Dialog::ControlRect(int id) const {
  // The rectangle comes from the template, in dialog units, so it works even without a window.
  const ControlTemplate* c = template_.Find(id);
  return c ? Rect{c->x, c->y, c->width, c->height} : Rect{};
}

void Win32Dialog::SetTrend(int id, const TrendPlot& plot) {
  Control* c = Find(id);
  if (c && c->tmpl->kind == ControlKind::Trend)
    SetTrendPlot(c->hwnd, plot);
}

void Win32Dialog::SetCaption(std::u16string_view caption) {
  // A child dialog has no caption bar, so the call is ignored there.
  if (hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) == 0)
    SetWindowTextW(hwnd_, WideString(caption).c_str());
}

void Win32Dialog::SetMenuItemEnabled(int commandId, bool enabled) {
  // Only ids in the template's menu bar are touched.
  if (menu_ && FindMenuItem(template_.menuBar, commandId))
    EnableMenuItem(menu_, static_cast<UINT>(commandId),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool Win32Dialog::MenuItemEnabled(int commandId) const {
  if (!menu_ || !hwnd_ || !FindMenuItem(template_.menuBar, commandId))
    return false;
  const UINT state = GetMenuState(menu_, static_cast<UINT>(commandId), MF_BYCOMMAND);
  // GetMenuState returns -1 when no item has that id.
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void Win32Dialog::Show() {
  if (!hwnd_)
    return;
  const bool child = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) != 0;
  // A child shows without activation and is raised above its siblings; a top-level window is
  // brought to the foreground instead.
  ShowWindow(hwnd_, child ? SW_SHOWNA : SW_SHOW);
  if (child)
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else
    SetForegroundWindow(hwnd_);
}

void Win32Dialog::Hide() {
  if (hwnd_)
    ShowWindow(hwnd_, SW_HIDE);
}

bool Win32Dialog::IsShown() const {
  return hwnd_ != nullptr && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

int Win32Dialog::RunModal() {
  // A nested call while the loop runs returns cancel at once.
  if (!hwnd_ || modal_.running)
    return kResultCancel;
  // A copy of the shared flag, so it can still be read if a handler deletes this object.
  const auto alive = alive_;
  // Marks the loop as running and not ended, with cancel as the result until EndModal sets one.
  modal_ = {true, false, kResultCancel};
  events_.OnInit();
  // OnInit may destroy the dialog, or end it through EndModal, in which case no loop runs.
  if (!*alive)
    return kResultCancel;
  if (!modal_.ended && hwnd_) {
    const ThreadWindowsDisabled others(hwnd_);
    Show();
    MSG msg{};
    while (*alive && !modal_.ended) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      // On WM_QUIT the loop stops and posts the quit again, so the outer loop also sees it.
      if (got == 0) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (got == -1)
        break;
      // Enter, Escape and menu shortcuts are taken first, before IsDialogMessageW could act on
      // them.
      if (TakeKey(msg) || TakeShortcut(msg))
        continue;
      HWND root = GetAncestor(msg.hwnd, GA_ROOT);
      // Tab and arrow navigation work in any Win32Dialog of the thread, not only in this one.
      if (DialogOf(root) != nullptr && IsDialogMessageW(root, &msg) != FALSE)
        continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!*alive)
      return kResultCancel;
  }
  Hide();
  const int result = modal_.result;
  // Resetting modal_ lets RunModal run again later.
  modal_ = {};
  return result;
}

void Win32Dialog::EndModal(int result) {
  // Takes effect only once per modal run; calls made outside a run are ignored.
  if (!modal_.running || modal_.ended)
    return;
  modal_.ended = true;
  modal_.result = result;
  Hide();
  // Wakes the loop, which may be waiting for a message.
  PostMessageW(hwnd_, WM_NULL, 0, 0);
}

bool Win32Dialog::TakeKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN) ||
      !PlainKey())
    return false;
  // The dialog is found from the root of the window the key went to, which may not be the one
  // running modal.
  Win32Dialog* dialog = DialogOf(GetAncestor(msg.hwnd, GA_ROOT));
  if (!dialog)
    return false;
  const auto alive = dialog->alive_;
  if (msg.wParam == VK_ESCAPE) {
    dialog->events_.OnCancelKey();
    return true;
  }
  // A focused push button takes Enter as a click; elsewhere it goes to the window's owner.
  HWND focus = GetFocus();
  if (IsPushButtonWindow(focus) && IsChild(dialog->hwnd_, focus) != FALSE) {
    SendMessageW(focus, BM_CLICK, 0, 0);
    return true;
  }
  if (*alive)
    dialog->events_.OnOkKey();
  return true;
}

bool Win32Dialog::TakeShortcut(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
    return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  Win32Dialog* dialog = DialogOf(root);
  // TranslateAcceleratorW sends WM_COMMAND with notification code 1 to the root, and HandleCommand
  // receives it there.
  return dialog != nullptr && dialog->shortcuts_ != nullptr &&
         TranslateAcceleratorW(root, dialog->shortcuts_, &msg) != 0;
}

INT_PTR CALLBACK Win32Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The pointer is stored, and hwnd_ set, before CreateDialogIndirectParamW returns, so every
    // later message reaches the object.
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    reinterpret_cast<Win32Dialog*>(lParam)->hwnd_ = hwnd;
    return FALSE;  // the focus stays with the window until the user moves into a control
  }
  Win32Dialog* self = DialogOf(hwnd);
  // Messages before WM_INITDIALOG, or after the link is cut, get the dialog manager's default
  // handling.
  return self ? self->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR Win32Dialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      // Only the window's own showing and hiding: not its parent's, nor being minimised.
      if (lParam == 0 && (wParam != 0) != toldShown_) {
        toldShown_ = wParam != 0;
        events_.OnShown(toldShown_);
      }
      return FALSE;
    case WM_ACTIVATE:
      // The window keeps the keys until the user moves into a control: the dialog manager would
      // hand the focus to the first control, and Enter would then press a button.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // The focused child is remembered so that reactivation can return the focus to it.
        focusBeforeDeactivation_ =
            focus != nullptr && IsChild(hwnd_, focus) != FALSE ? focus : nullptr;
      } else {
        ::SetFocus(focusBeforeDeactivation_ != nullptr &&
                           IsWindow(focusBeforeDeactivation_) != FALSE
                       ? focusBeforeDeactivation_
                       : hwnd_);
      }
      // TRUE stops the default handling from moving the focus to a control.
      return TRUE;
    case WM_SETFOCUS:
      return TRUE;  // the window itself keeps the focus it was given
    case WM_COMMAND:
      return HandleCommand(wParam, lParam) ? TRUE : FALSE;
    case WM_CLOSE:
      events_.OnCloseRequested();
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), false);
    case WM_CTLCOLOREDIT:
      return ControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), true);
    case DM_GETDEFID:
      // Enter goes to the window's owner through TakeKey, never to a default button.
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, MAKELONG(IDOK, DC_HASDEFID));
      return TRUE;
    default:
      return FALSE;
  }
}

bool Win32Dialog::HandleCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // A zero lParam means the command came from a menu, an accelerator or the dialog manager, not
  // from a control.
  if (lParam == 0) {
    // A menu item or its shortcut, never a disabled one; or a key the dialog manager turned into
    // a command.
    if ((code == 0 || code == kAcceleratorNotification) && FindMenuItem(template_.menuBar, id)) {
      if (MenuItemEnabled(id))
        events_.OnMenuCommand(id);
      return true;
    }
    if (id == IDCANCEL)
      events_.OnCancelKey();
    else if (id == IDOK)
      events_.OnOkKey();
    return true;
  }
  const Control* c = FindByWindow(reinterpret_cast<HWND>(lParam));
  // Unknown controls and controls without an id are left to default handling.
  if (!c || c->tmpl->id == kNoId)
    return false;
  if (code == BN_CLICKED && IsClickable(c->tmpl->kind)) {
    events_.OnClicked(c->tmpl->id);
    return true;
  }
  if (code == EN_SETFOCUS && c->tmpl->kind == ControlKind::Edit) {
    events_.OnEditFocus(c->tmpl->id);
    return true;
  }
  return false;
}

INT_PTR Win32Dialog::ControlColour(HDC dc, HWND control, bool edit) {
  const Control* c = FindByWindow(control);
  // Controls with no colour set keep the default colours.
  if (!c || !c->colour)
    return FALSE;
  // The background matches the system colour of edits (window) or of statics and buttons (button
  // face); the brush belongs to the system and is not freed here.
  const int background = edit ? COLOR_WINDOW : COLOR_BTNFACE;
  ::SetTextColor(dc, RGB(c->colour->r, c->colour->g, c->colour->b));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(background));
}

void Win32Dialog::ParentGone() {
  if (toldShown_) {
    toldShown_ = false;
    events_.OnShown(false);
  }
  // The window goes with the parent's; it must not reach this dialog any more.
  if (hwnd_)
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
  hwnd_ = nullptr;
  // parent_ is cleared so the destructor does not touch the gone parent's list.
  parent_ = nullptr;
}

void Win32Dialog::Destroy() {
  if (hwnd_) {
    // The link is cut before the window is destroyed, so messages sent during destruction do not
    // reach the object.
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    // The menu bar goes with the window.
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
  menu_ = nullptr;
  if (shortcuts_)
    DestroyAcceleratorTable(shortcuts_);
  shortcuts_ = nullptr;
  if (icon_)
    DestroyIcon(icon_);
  icon_ = nullptr;
}

}  // namespace qelvo::ui
