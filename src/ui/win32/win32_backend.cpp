/*
 * The Win32 Backend. The constructor loads the common controls, registers the trend class and
 * makes a message-only receiver window on the calling thread. Dialogs, message boxes, file prompts
 * and lists are passed on to their Win32 helpers. Post moves each task to the heap and posts its
 * pointer to the receiver; ReceiverProc then takes ownership and runs it on the receiver's thread.
 * The destructor drains and deletes tasks still queued without running them.
 */
#include "ui/win32/win32_backend.h"

#include <commctrl.h>

#include <utility>

#include "ui/win32/file_dialog.h"
#include "ui/win32/list_dialog.h"
#include "ui/win32/message_box.h"
#include "ui/win32/trend_control.h"
#include "ui/win32/win32_dialog.h"

namespace qelvo::ui {

namespace {

constexpr wchar_t kReceiverClass[] = L"QelvoPostedTasks";
// A private message number in the WM_APP range, used only for the receiver window.
constexpr UINT kRunTask = WM_APP + 1;

using Task = std::function<void()>;

}  // namespace

Win32Backend::Win32Backend() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES;
  // The list view and standard classes must be loaded before any dialog or list uses them.
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterTrendControl(instance);

  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = &ReceiverProc;
  cls.hInstance = instance;
  cls.lpszClassName = kReceiverClass;
  // If registration or creation fails, receiver_ stays null, and Post then drops every task.
  RegisterClassExW(&cls);
  receiver_ = CreateWindowExW(0, kReceiverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, nullptr);
}

Win32Backend::~Win32Backend() {
  if (!receiver_)
    return;
  // Tasks still queued are let go unrun.
  MSG msg{};
  // Only kRunTask messages for the receiver are removed, and each one's task pointer is deleted.
  while (PeekMessageW(&msg, receiver_, kRunTask, kRunTask, PM_REMOVE) != FALSE)
    delete reinterpret_cast<Task*>(msg.lParam);
  DestroyWindow(receiver_);
}

std::unique_ptr<Dialog> Win32Backend::CreateDialog(const DialogTemplate& tmpl, DialogEvents& events,
                                                   Dialog* parent, std::optional<Rect> place) {
  return std::make_unique<Win32Dialog>(tmpl, events, parent, place);
}

Answer Win32Backend::ShowMessage(std::u16string_view text, Buttons buttons, Icon icon) {
  return RunMessageBox(text, buttons, icon);
}

std::optional<std::u16string> Win32Backend::AskFilePath(const FileDialogRequest& request) {
  return RunFileDialog(request);
}

Answer Win32Backend::ShowList(const ListDialogRequest& request) {
  return RunListDialog(request);
}

void Win32Backend::Post(std::function<void()> task) {
  if (!task || !receiver_)
    return;
  // Ownership of the task travels with the message; if posting fails, it is deleted here instead.
  auto* queued = new Task(std::move(task));
  if (PostMessageW(receiver_, kRunTask, 0, reinterpret_cast<LPARAM>(queued)) == FALSE)
    delete queued;
}

LRESULT CALLBACK Win32Backend::ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunTask) {
    // The unique_ptr frees the task after it runs, even if it throws.
    const std::unique_ptr<Task> task(reinterpret_cast<Task*>(lParam));
    (*task)();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace qelvo::ui
