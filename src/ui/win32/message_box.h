#pragma once

#include "ui/win32/windows_api.h"

#include <string_view>

#include "ui/dialog.h"

namespace qelvo::ui {

// The MessageBoxW flags of a box with these buttons and this icon.
UINT MessageBoxFlags(Buttons buttons, Icon icon);
// The answer of the button MessageBoxW returned; the giving-up answer for anything else.
Answer AnswerOfResult(int result, Buttons buttons);

// A modal MessageBoxW titled "Qelvo User App" over the active window of this thread.
Answer RunMessageBox(std::u16string_view text, Buttons buttons, Icon icon);

}  // namespace qelvo::ui
