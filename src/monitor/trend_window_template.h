#pragma once

#include "ui/dialog.h"

namespace qelvo::monitor {

// The trend window's template, 170.
const ui::DialogTemplate& TrendWindowTemplate();

}  // namespace qelvo::monitor
