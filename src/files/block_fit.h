#pragma once

#include <string>

#include "link/commands.h"

namespace qelvo::files {

// Whether a block from elsewhere (a backup, a settings file) may take the place of the one a
// controller holds: the same module name, and software that chooses the same calibration
// table, since another table may give the same bytes other meanings. Each program tells the
// outcome in its own words; both sides are named here.
struct BlockFit {
  enum class Problem { kNone, kOtherModule, kOtherTable };
  Problem problem = Problem::kNone;
  std::string incomingModule;  // ModuleNameText of each block
  std::string heldModule;
  int incomingTable = 0;  // the calibration table each block's software chooses; 0: none
  int heldTable = 0;
  std::string incomingNoTable;  // why none: the words of messages 156 and 157
  std::string heldNoTable;

  bool fits() const { return problem == Problem::kNone; }
};

BlockFit CheckBlockFits(const link::CalibrationImage& incoming, const link::CalibrationImage& held);

}  // namespace qelvo::files
