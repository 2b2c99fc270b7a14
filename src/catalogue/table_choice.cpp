/*
 * Maps a controller family and software version to a built-in calibration table id by scanning a
 * fixed list. Within a family the rows run from the newest version down, so the first row the
 * version reaches wins: "QV" at 0x0107 gets table 162.
 */
#include "catalogue/table_choice.h"

#include <array>

namespace qelvo::catalogue {

namespace {

// Adding a software version's table: its text in catalogue/tables and its row here.
constexpr auto kCalibrationTables = std::to_array<TableForVersions>({
    {"QV", 0x0109, 165},
    {"QV", 0x0106, 162},
    {"QV", 0x0105, 153},
    {"QV", 0x0104, 140},
    {"RN", 0x0102, 159},
    {"RN", 0x0101, 158},
});

}  // namespace

std::span<const TableForVersions> CalibrationTableRows() {
  return kCalibrationTables;
}

TableSelection ChooseCalibrationTable(const std::string& familyCode, std::uint16_t version) {
  bool familyKnown = false;
  for (const TableForVersions& row : kCalibrationTables) {
    if (row.family != familyCode)
      continue;
    familyKnown = true;
    if (version >= row.lowestVersion)
      return {TableChoice::Found, row.tableId};
  }
  // A family that was seen but never reached, e.g. "QV" at 0x0103, is VersionNotSupported.
  return {familyKnown ? TableChoice::VersionNotSupported : TableChoice::ModelNotSupported, 0};
}

}  // namespace qelvo::catalogue
