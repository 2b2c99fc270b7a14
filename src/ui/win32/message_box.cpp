/*
 * Shows a Win32 message box and turns its result into an Answer. MessageBoxFlags combines the
 * button set and icon into MessageBoxW flags, RunMessageBox shows the box over the active window,
 * and AnswerOfResult maps the returned button id back through kButtonMappings.
 */
#include "ui/win32/message_box.h"

#include "ui/message_answers.h"
#include "ui/win32/win32_text.h"

namespace qelvo::ui {

namespace {

struct ButtonMapping {
  Answer answer;
  int result;
};
// Pairs each Answer with its MessageBoxW button id; AnswerOfResult searches it in order.
constexpr ButtonMapping kButtonMappings[] = {
    {Answer::Ok, IDOK}, {Answer::Cancel, IDCANCEL}, {Answer::Yes, IDYES},
    {Answer::No, IDNO}, {Answer::Retry, IDRETRY},
};

UINT ButtonFlags(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return MB_OK;
    case Buttons::OkCancel:
      return MB_OKCANCEL;
    case Buttons::YesNo:
      return MB_YESNO;
    case Buttons::RetryCancel:
      return MB_RETRYCANCEL;
  }
  // Reached only for a Buttons value none of the cases name, which falls back to a lone OK.
  return MB_OK;
}

UINT IconFlags(Icon icon) {
  switch (icon) {
    case Icon::Exclamation:
      return MB_ICONEXCLAMATION;
    case Icon::Question:
      return MB_ICONQUESTION;
    case Icon::None:
      break;
  }
  return 0;
}

}  // namespace

UINT MessageBoxFlags(Buttons buttons, Icon icon) {
  // MB_SETFOREGROUND brings the box to the foreground even when the app is not active.
  return ButtonFlags(buttons) | IconFlags(icon) | MB_SETFOREGROUND;
}

Answer AnswerOfResult(int result, Buttons buttons) {
  for (const auto& m : kButtonMappings)
    if (m.result == result && Offers(buttons, m.answer))
      return m.answer;
  return GivingUpAnswer(buttons);
}

Answer RunMessageBox(std::u16string_view text, Buttons buttons, Icon icon) {
  HWND owner = GetActiveWindow();
  // Without a window of ours to sit over, the box still holds every window of the thread.
  const UINT modality = owner ? 0 : MB_TASKMODAL;
  const std::wstring wideText = WideString(text);
  const std::wstring title = WideString(kMessageTitle);
  const int result = MessageBoxW(owner, wideText.c_str(), title.c_str(),
                                 MessageBoxFlags(buttons, icon) | modality);
  return AnswerOfResult(result, buttons);
}

}  // namespace qelvo::ui
