/*
 * Finds a built-in table by id with a linear scan, the first match winning; an unknown id gives
 * null, or an empty span.
 */
#include "catalogue/builtin_tables.h"

namespace qelvo::catalogue {

const BuiltinTable* FindBuiltinTable(int id) {
  for (const BuiltinTable& table : BuiltinTables()) {
    if (table.id == id) {
      return &table;
    }
  }
  return nullptr;
}

std::span<const std::uint8_t> BuiltinTableText(int id) {
  const BuiltinTable* table = FindBuiltinTable(id);
  return table != nullptr ? table->text : std::span<const std::uint8_t>{};
}

}  // namespace qelvo::catalogue
