/*
 * Builds the description tables for a controller image. IdentifyController reads the image,
 * ChooseCalibrationTable turns family and version into a table id, and the calibration and monitor
 * texts fetched through the lookup are parsed and validated into a heap-allocated scratch
 * DescriptionTables. Only when both texts pass is the scratch moved into the caller's tables;
 * every refusal in LoadDescriptionTables clears them instead. LoadCalibrationText runs the same
 * calibration steps on a given text and copies only the calibration part across, leaving the
 * caller's tables untouched on failure.
 */
#include "catalogue/loader.h"

#include <memory>
#include <string>
#include <utility>

#include "catalogue/validate.h"

namespace qelvo::catalogue {

namespace {

// Takes only the ParamItem rows, their count, the three page starts and the table id; the monitor
// and fault rows already in `to` stay as they were.
void MoveCalibration(DescriptionTables& from, DescriptionTables& to) {
  to.params = std::move(from.params);
  to.paramCount = from.paramCount;
  to.controlStart = from.controlStart;
  to.motorStart = from.motorStart;
  to.comStart = from.comStart;
  to.calibrationTableId = from.calibrationTableId;
}

// Resets every row and count, so after any refusal the caller sees empty tables with
// calibrationTableId 0.
void Clear(DescriptionTables& tables) {
  tables.params.fill(ParamItem{});
  tables.paramCount = 0;
  tables.controlStart = 0;
  tables.motorStart = 0;
  tables.comStart = 0;
  tables.monitor.fill(MonitorItem{});
  tables.monitorCount = 0;
  tables.faults.fill(FaultName{});
  tables.faultCount = 0;
  tables.calibrationTableId = 0;
}

// The message puts the table first, e.g. "table 165, " followed by the reason.
LoadResult BadTable(const std::string& table, const std::string& error) {
  return {LoadOutcome::BadTable, table + ", " + error};
}

std::string TableName(int id) {
  return "table " + std::to_string(id);
}

// Parses and validates one calibration text into `scratch`, which starts empty.
LoadResult ReadCalibration(std::span<const std::uint8_t> text, const std::string& tableName,
                           const VoltageOverride& voltage, DescriptionTables& scratch) {
  // Validation reads the rows the parse just wrote, so it must come second; the first failure ends
  // the read.
  if (const ParseResult parsed = ParseCalibrationTable(text, scratch, voltage); !parsed.ok) {
    return BadTable(tableName, parsed.error);
  }
  if (const ValidationResult valid = ValidateCalibrationTable(scratch); !valid.ok) {
    return BadTable(tableName, valid.error);
  }
  return {LoadOutcome::Loaded, {}};
}

}  // namespace

LoadResult LoadDescriptionTables(std::span<const std::uint8_t, link::kImageSize> image,
                                 DescriptionTables& tables,
                                 const std::function<void(bool comButtonVisible)>& setComButton,
                                 TableTextLookup tableText) {
  const ControllerIdentity identity = IdentifyController(image);
  // The COM button follows the marker even when the controller turns out unsupported.
  if (setComButton)
    setComButton(!identity.comButtonHidden);

  const TableSelection selection =
      ChooseCalibrationTable(identity.familyCode, identity.softwareVersion);
  if (selection.choice != TableChoice::Found) {
    Clear(tables);
    return {selection.choice == TableChoice::VersionNotSupported ? LoadOutcome::VersionNotSupported
                                                                 : LoadOutcome::ModelNotSupported,
            {}};
  }

  // Built apart and moved in whole, so a refused table never leaves half a table behind.
  auto scratch = std::make_unique<DescriptionTables>();
  const std::string calibrationName = TableName(selection.tableId);
  const auto calibrationText = tableText(selection.tableId);
  // An empty span stands for no table under that id, as BuiltinTableText returns for an unknown
  // id.
  if (calibrationText.empty()) {
    Clear(tables);
    return BadTable(calibrationName, "the table is not built into this program");
  }
  const VoltageOverride voltage{identity.voltageClass, identity.controllerVoltage};
  if (LoadResult read = ReadCalibration(calibrationText, calibrationName, voltage, *scratch);
      !read.ok()) {
    Clear(tables);
    return read;
  }

  const std::string monitorName = TableName(kMonitorTableId);
  const auto monitorText = tableText(kMonitorTableId);
  if (monitorText.empty()) {
    Clear(tables);
    return BadTable(monitorName, "the table is not built into this program");
  }
  // The monitor rows are appended to the same scratch that already holds the calibration rows.
  if (const ParseResult parsed = ParseMonitorTable(monitorText, *scratch); !parsed.ok) {
    Clear(tables);
    return BadTable(monitorName, parsed.error);
  }
  if (const ValidationResult valid = ValidateMonitorTable(*scratch); !valid.ok) {
    Clear(tables);
    return BadTable(monitorName, valid.error);
  }

  // Set only after both tables pass; until then the scratch keeps its id at 0.
  scratch->calibrationTableId = selection.tableId;
  tables = std::move(*scratch);
  return {LoadOutcome::Loaded, {}};
}

LoadResult LoadCalibrationText(std::span<const std::uint8_t> text, DescriptionTables& tables,
                               const VoltageOverride& voltage) {
  auto scratch = std::make_unique<DescriptionTables>();
  if (LoadResult read = ReadCalibration(text, "calibration table", voltage, *scratch); !read.ok()) {
    return read;
  }
  // The scratch's calibrationTableId is still 0 here, so the caller's id becomes 0 as well.
  MoveCalibration(*scratch, tables);
  return {LoadOutcome::Loaded, {}};
}

}  // namespace qelvo::catalogue
