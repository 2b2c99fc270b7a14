#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qelvo::catalogue {

// One row of the choice of calibration table: a controller of `family` whose software
// version is `lowestVersion` or higher, up to the next newer row of its family, is described
// by the built-in table `tableId`.
struct TableForVersions {
  std::string_view family;
  std::uint16_t lowestVersion;
  int tableId;
};

// The rows in the order the choice reads them: the first family first, and within a family
// from the newest software down, so the first row is the newest table of the first family
// and a family's last row its oldest table.
std::span<const TableForVersions> CalibrationTableRows();

enum class TableChoice { Found, VersionNotSupported /*156*/, ModelNotSupported /*157*/ };
struct TableSelection {
  TableChoice choice = TableChoice::ModelNotSupported;
  int tableId = 0;
};

// The newest row of the family (compared exactly) whose lowest version the controller
// reaches; a known family below its oldest row's version is not supported, any other family
// is another model.
TableSelection ChooseCalibrationTable(const std::string& familyCode, std::uint16_t version);

}  // namespace qelvo::catalogue
