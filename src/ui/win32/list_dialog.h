#pragma once

#include "ui/dialog.h"
#include "ui/list_dialog.h"

namespace qelvo::ui {

// A modal dialog over the active window: the message, a report-view list of the rows, OK and
// Cancel when offered.
Answer RunListDialog(const ListDialogRequest& request);

}  // namespace qelvo::ui
