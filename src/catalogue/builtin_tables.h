#pragma once

#include <cstdint>
#include <span>

namespace qelvo::catalogue {

// The monitor table has always been stored under this id.
inline constexpr int kMonitorTableId = 137;

enum class TableKind { Calibration, Monitor };

struct BuiltinTable {
  int id;
  TableKind kind;
  std::span<const std::uint8_t> text;  // GBK, end mark included
};

// Every description table carried in the program, in rising id: one for each
// calibration_<id>.txt and monitor_<id>.txt of catalogue/tables, generated at build time.
std::span<const BuiltinTable> BuiltinTables();

// The built-in table `id`; nullptr for an unknown id.
const BuiltinTable* FindBuiltinTable(int id);
// Its bytes; empty for an unknown id.
std::span<const std::uint8_t> BuiltinTableText(int id);

}  // namespace qelvo::catalogue
