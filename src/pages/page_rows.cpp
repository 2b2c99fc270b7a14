/*
 * Turns the table's page start rows into clamped row ranges and picks from a range the rows marked
 * shown, up to a template's capacity. Every range stays within the loaded rows, so indexing params
 * by its rows stays in bounds.
 */
#include "pages/page_rows.h"

#include <algorithm>

#include "catalogue/validate.h"

namespace qelvo::pages {

namespace {

// paramCount is used no further than the vector's size, and a negative count gives 0.
int LoadedRows(const catalogue::DescriptionTables& tables) {
  return std::clamp(tables.paramCount, 0, static_cast<int>(tables.params.size()));
}

RowRange Clamped(int begin, int end, int loaded) {
  begin = std::clamp(begin, 0, loaded);
  // end never falls below begin: with controlStart 40 and motorStart 30, the Control range is
  // 40..40, which is empty.
  end = std::clamp(end, begin, loaded);
  return {begin, end};
}

}  // namespace

RowRange SlotRowRange(PageKind kind, const catalogue::DescriptionTables& tables) {
  const int loaded = LoadedRows(tables);
  switch (kind) {
    case PageKind::Vehicle:
      return Clamped(catalogue::kFlagRows, tables.controlStart, loaded);
    case PageKind::Control:
      return Clamped(tables.controlStart, tables.motorStart, loaded);
    case PageKind::Motor:
      return Clamped(tables.motorStart, tables.comStart, loaded);
    case PageKind::Com:
      return Clamped(tables.comStart, loaded, loaded);
  }
  return {};
}

RowRange FlagRowRange(const catalogue::DescriptionTables& tables) {
  return Clamped(0, std::min(catalogue::kFlagRows, tables.controlStart), LoadedRows(tables));
}

std::vector<int> ShownRows(const catalogue::DescriptionTables& tables, RowRange range, int limit) {
  std::vector<int> rows;
  for (int row = range.begin; row < range.end && static_cast<int>(rows.size()) < limit; ++row)
    if (tables.params[row].shown())
      rows.push_back(row);
  return rows;
}

}  // namespace qelvo::pages
