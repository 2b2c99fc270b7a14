/*
 * Builds the catalogue tables that the monitor tests run on. Item fills one MonitorItem from an
 * address, a pro, a pos and a code, plus an optional name and tips. MonitorTables puts the given
 * items, and faultNames fault entries for bits 0 upward, into a fresh DescriptionTables.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/tables.h"

namespace qelvo::monitor::testing {

inline catalogue::MonitorItem Item(std::int32_t address, std::int32_t pro, std::int32_t pos,
                                   std::u16string sw, std::u16string name = u"Item",
                                   std::u16string tips = u"") {
  catalogue::MonitorItem item;
  item.address = address;
  item.layout = catalogue::ItemLayout(pro, pos, std::move(sw));
  item.name = std::move(name);
  item.tips = std::move(tips);
  return item;
}

// Description tables holding only these monitor items and fault names.
inline std::unique_ptr<catalogue::DescriptionTables> MonitorTables(
    const std::vector<catalogue::MonitorItem>& items, int faultNames = 0) {
  auto tables = std::make_unique<catalogue::DescriptionTables>();
  for (const auto& item : items)
    tables->monitor[tables->monitorCount++] = item;
  for (int bit = 0; bit < faultNames; ++bit) {
    auto& fault = tables->faults[tables->faultCount++];
    fault.bit = bit;
    // Named "Fault N" for bit N; the ASCII text widens one char per code unit into the UTF-16
    // name.
    const std::string name = "Fault " + std::to_string(bit);
    fault.name.assign(name.begin(), name.end());
  }
  return tables;
}

}  // namespace qelvo::monitor::testing
