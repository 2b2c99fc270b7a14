#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/tables.h"
#include "sim/default_blocks.h"

namespace qelvo::sim {

// Where the Low Volt and Over Volt settings lie.
inline constexpr std::int32_t kLowVoltAddress = 25;
inline constexpr std::int32_t kOverVoltAddress = 27;

// What the default block takes from the built-in calibration table that describes it.
struct TableFacts {
  int tableId = 0;
  // Those of SettingsWhereDescribed() that this table describes.
  std::vector<DefaultSetting> describedSettings;
  // The Low Volt and Over Volt rows with the table's own limits, before any voltage class.
  std::optional<catalogue::ParamItem> lowVolt;
  std::optional<catalogue::ParamItem> overVolt;
};

// The facts of built-in calibration table `tableId`; none (no settings, no voltage rows)
// for a table that is not built in. The tables are read once, on the first call.
const TableFacts& FactsOfTable(int tableId);

}  // namespace qelvo::sim
