/*
 * Decides whether an incoming block may replace the one a controller holds. Each block's module
 * name and the calibration table its identity selects are recorded, with the message text
 * explaining a missing table. Then the module names are compared first and the tables second.
 */
#include "files/block_fit.h"

#include "catalogue/loader.h"
#include "files/module_name.h"
#include "text/messages.h"

namespace qelvo::files {
namespace {

// The table the block's software chooses, or 0 with the reason there is none.
int TableOf(const link::CalibrationImage& image, std::string& noTable) {
  const catalogue::ControllerIdentity identity = catalogue::IdentifyController(image);
  const catalogue::TableSelection selection =
      catalogue::ChooseCalibrationTable(identity.familyCode, identity.softwareVersion);
  switch (selection.choice) {
    case catalogue::TableChoice::Found:
      return selection.tableId;
    case catalogue::TableChoice::VersionNotSupported:
      noTable = text::MessageUtf8(text::MessageId::kVersionNotSupported);
      return 0;
    case catalogue::TableChoice::ModelNotSupported:
      noTable = text::MessageUtf8(text::MessageId::kModelNotSupported);
      return 0;
  }
  return 0;
}

}  // namespace

BlockFit CheckBlockFits(const link::CalibrationImage& incoming,
                        const link::CalibrationImage& held) {
  BlockFit fit;
  fit.incomingModule = ModuleNameText(incoming);
  fit.heldModule = ModuleNameText(held);
  fit.incomingTable = TableOf(incoming, fit.incomingNoTable);
  fit.heldTable = TableOf(held, fit.heldNoTable);
  // A module mismatch wins over a table mismatch. When the incoming block has no table, the result
  // is kOtherTable even if the held block has none either.
  if (!SameModuleName(incoming, held))
    fit.problem = BlockFit::Problem::kOtherModule;
  else if (fit.incomingTable == 0 || fit.incomingTable != fit.heldTable)
    fit.problem = BlockFit::Problem::kOtherTable;
  return fit;
}

}  // namespace qelvo::files
