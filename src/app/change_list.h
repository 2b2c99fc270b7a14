#pragma once

#include <string>
#include <string_view>

#include "files/image_difference.h"
#include "ui/list_dialog.h"

namespace qelvo::app {

// The rows that differ between two images, as a list dialog shows them: one row per setting
// (page, caption, the two values under the headings given), and below `heading` a line on
// the bytes that differ where no row shows them.
ui::ListDialogRequest ChangeList(const files::ImageDifference& difference, std::u16string title,
                                 std::u16string heading, std::u16string_view beforeColumn,
                                 std::u16string_view afterColumn);

}  // namespace qelvo::app
