/*
 * Prints each changed row of an image difference as page, caption, old and new value, one per
 * line.
 */
#include "cli/views/row_changes.h"

#include <ostream>

namespace qelvo::cli {

void PrintRowChanges(const files::ImageDifference& difference, std::string_view indent,
                     std::ostream& out) {
  for (const files::RowChange& row : difference.rows)
    out << indent << row.page << " / " << row.caption << ": " << row.before << " -> " << row.after
        << "\n";
}

}  // namespace qelvo::cli
