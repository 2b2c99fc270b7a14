/*
 * Copies an image difference into a list dialog request: the title, the heading plus an optional
 * line on differing bytes that no row shows, four columns, and one list row per changed setting
 * converted from UTF-8.
 */
#include "app/change_list.h"

#include "text/utf.h"

namespace qelvo::app {

ui::ListDialogRequest ChangeList(const files::ImageDifference& difference, std::u16string title,
                                 std::u16string heading, std::u16string_view beforeColumn,
                                 std::u16string_view afterColumn) {
  ui::ListDialogRequest list;
  list.title = std::move(title);
  list.message = std::move(heading);
  // With a count of 0 the extra line is left out. A count of 1 reads "1 other byte differs where
  // no shown setting lies.".
  if (difference.otherBytes != 0)
    list.message += u"\n" + text::FromUtf8(std::to_string(difference.otherBytes)) +
                    (difference.otherBytes == 1 ? u" other byte differs" : u" other bytes differ") +
                    u" where no shown setting lies.";
  list.columns = {u"Page", u"Setting", std::u16string(beforeColumn), std::u16string(afterColumn)};
  for (const files::RowChange& row : difference.rows)
    list.rows.push_back({text::FromUtf8(row.page), text::FromUtf8(row.caption),
                         text::FromUtf8(row.before), text::FromUtf8(row.after)});
  return list;
}

}  // namespace qelvo::app
