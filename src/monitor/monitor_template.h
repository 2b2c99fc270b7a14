#pragma once

#include "ui/dialog.h"

namespace qelvo::monitor {

// The monitor page's template, 110.
const ui::DialogTemplate& MonitorPageTemplate();

}  // namespace qelvo::monitor
