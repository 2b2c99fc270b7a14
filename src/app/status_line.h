#pragma once

#include <string_view>

#include "text/messages.h"
#include "ui/dialog.h"

namespace qelvo::app {

// What the main window's status line can say after a Read or a Write; the texts are shared
// with the command-line tool, the colours are the window's.
using text::Status;

struct StatusLook {
  std::u16string_view text;
  ui::Rgb colour;  // success green, failure red, whatever happened before
};

StatusLook LookOf(Status status);

}  // namespace qelvo::app
