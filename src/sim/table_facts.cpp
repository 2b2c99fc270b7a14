#include "sim/table_facts.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "catalogue/builtin_tables.h"
#include "catalogue/loader.h"

namespace qelvo::sim {
namespace {

constexpr std::u16string_view kReservedName = u"保留";

// How many whole image bytes a row covers; 0 for a flag row, which holds one bit.
std::int64_t WidthOf(const catalogue::ParamItem& row) {
  return row.layout.kind() == catalogue::ItemKind::Bit ? 0 : row.layout.width();
}

bool Describes(const catalogue::ParamItem& row, const DefaultSetting& setting) {
  const auto value = static_cast<std::int64_t>(setting.value);
  return row.address == setting.address && WidthOf(row) == setting.width &&
         row.name != kReservedName && value >= row.rangeL && value <= row.rangeH;
}

TableFacts ReadFacts(const catalogue::BuiltinTable& table) {
  TableFacts facts;
  facts.tableId = table.id;
  // Too large for the stack.
  auto parsed = std::make_unique<catalogue::DescriptionTables>();
  if (!catalogue::LoadCalibrationText(table.text, *parsed, {}).ok())
    return facts;
  for (int i = 0; i < parsed->paramCount; ++i) {
    const catalogue::ParamItem& row = parsed->params[static_cast<std::size_t>(i)];
    if (row.address == kLowVoltAddress)
      facts.lowVolt = row;
    if (row.address == kOverVoltAddress)
      facts.overVolt = row;
    for (const DefaultSetting& setting : SettingsWhereDescribed()) {
      if (Describes(row, setting))
        facts.describedSettings.push_back(setting);
    }
  }
  return facts;
}

std::vector<TableFacts> ReadAllFacts() {
  std::vector<TableFacts> all;
  for (const catalogue::BuiltinTable& table : catalogue::BuiltinTables()) {
    if (table.kind == catalogue::TableKind::Calibration)
      all.push_back(ReadFacts(table));
  }
  return all;
}

}  // namespace

const TableFacts& FactsOfTable(int tableId) {
  // Parsing a table takes milliseconds and a simulated controller is made in microseconds;
  // the facts never change, so they are read once for the whole program.
  static const std::vector<TableFacts> kAllFacts = ReadAllFacts();
  static const TableFacts kNoFacts;
  for (const TableFacts& facts : kAllFacts) {
    if (facts.tableId == tableId)
      return facts;
  }
  return kNoFacts;
}

}  // namespace qelvo::sim
