#pragma once

#include "pages/page_rows.h"
#include "ui/dialog.h"

namespace qelvo::pages {

// The template of a parameter page: 107 Vehicle, 108 Control, 109 Motor, 111 COM.
const ui::DialogTemplate& PageTemplate(PageKind kind);

}  // namespace qelvo::pages
