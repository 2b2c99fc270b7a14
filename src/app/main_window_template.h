#pragma once

#include "ui/dialog.h"

namespace qelvo::app {

// The main window's template, 102, with its pictures.
const ui::DialogTemplate& MainWindowTemplate();

}  // namespace qelvo::app
