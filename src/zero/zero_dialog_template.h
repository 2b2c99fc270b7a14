#pragma once

#include "ui/dialog.h"

namespace qelvo::zero {

// The zero-point dialog's template, 166.
const ui::DialogTemplate& ZeroDialogTemplate();

}  // namespace qelvo::zero
