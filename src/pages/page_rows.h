#pragma once

#include <vector>

#include "catalogue/tables.h"

namespace qelvo::pages {

// Which rows of the ParamTable a page shows.
enum class PageKind { Vehicle, Control, Motor, Com };

// Rows [begin, end) of the ParamTable.
struct RowRange {
  int begin = 0;
  int end = 0;
};

// The rows whose shown items take the page's item slots (Vehicle: from row 16 on). Clamped
// to the loaded rows, so start rows out of order give an empty range, never a wrong one.
RowRange SlotRowRange(PageKind kind, const catalogue::DescriptionTables& tables);
// The Vehicle page's flag rows: 0..15, as far as the page's rows reach.
RowRange FlagRowRange(const catalogue::DescriptionTables& tables);

// Table indexes of the rows of `range` whose show is 1, in table order, at most `limit`
// (the slots or boxes the template has).
std::vector<int> ShownRows(const catalogue::DescriptionTables& tables, RowRange range, int limit);

}  // namespace qelvo::pages
