#pragma once

#include "ui/dialog.h"

namespace qelvo::ui {

// Runs a list dialog modally over the active window: a message, a table that cannot be
// edited, and OK or OK and Cancel. Esc or the close box give up.
Answer RunListDialog(const ListDialogRequest& request);

}  // namespace qelvo::ui
