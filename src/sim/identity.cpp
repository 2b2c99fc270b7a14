/*
 * Maps an Identity to the calibration table that describes it and a voltage class to its nominal
 * voltage, falling back to a fixed table or voltage when the catalogue has no answer.
 */
#include "sim/identity.h"

#include "catalogue/table_choice.h"
#include "catalogue/voltage_class.h"

namespace qelvo::sim {
namespace {

// Used when the catalogue does not know the voltage class.
constexpr std::uint16_t kUnknownClassVoltage = 48;

// The oldest table of a family stands in its last row.
int OldestTableOf(const std::string& family) {
  // The loop keeps the last matching row; a family with no rows gives 0.
  int oldest = 0;
  for (const catalogue::TableForVersions& row : catalogue::CalibrationTableRows()) {
    if (row.family == family)
      oldest = row.tableId;
  }
  return oldest;
}

}  // namespace

int CalibrationTableFor(const Identity& identity) {
  const catalogue::TableSelection chosen =
      catalogue::ChooseCalibrationTable(identity.family, identity.softwareVersion);
  if (chosen.choice == catalogue::TableChoice::Found)
    return chosen.tableId;
  if (chosen.choice == catalogue::TableChoice::VersionNotSupported)
    return OldestTableOf(identity.family);
  // Any other outcome falls back to the table of the catalogue's first row.
  return catalogue::CalibrationTableRows().front().tableId;
}

std::uint16_t NominalVoltage(const std::string& voltageClass) {
  return catalogue::NominalVoltage(voltageClass).value_or(kUnknownClassVoltage);
}

}  // namespace qelvo::sim
