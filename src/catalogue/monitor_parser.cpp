/*
 * Parses a monitor table text line by line. A line whose bracketed tag is "Dat" or "Err" switches
 * the section, and each later line is stored as a MonitorItem or FaultName at the next free
 * position of the tables. Lines before the first section tag are skipped. When a section runs out
 * of capacity, both counts go back to their values at entry, so the call adds no rows, though the
 * slots it wrote keep their contents.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/clamped_number.h"
#include "catalogue/parser.h"
#include "catalogue/row_lines.h"

namespace qelvo::catalogue {

namespace {

// Section names are matched exactly, case included.
constexpr std::string_view kDataSection = "Dat";
constexpr std::string_view kFaultSection = "Err";

enum class Section { None, Data, Faults };

// The monitor table's show value is kept as one byte.
constexpr std::int32_t kShowMask = 0xFF;

MonitorItem ReadMonitorItem(std::string_view line) {
  MonitorItem item;
  item.address = ReadClampedDecimal(BracketText(line));
  item.layout = ReadItemLayout(line);
  item.name = GbkToUtf16(FindKeyValue(line, "name="));
  item.min = ReadClampedDecimal(FindKeyValue(line, "min="));
  item.max = ReadClampedDecimal(FindKeyValue(line, "max="));
  // Only the low byte is kept: a show of 257 is stored as 1, and -1 as 255.
  item.show =
      static_cast<std::uint8_t>(ReadClampedDecimal(FindKeyValue(line, "show=")) & kShowMask);
  item.rgb = ReadClampedHex(FindKeyValue(line, "rgb="));
  item.tips = GbkToUtf16(FindKeyValue(line, "tips="));
  return item;
}

FaultName ReadFaultName(std::string_view line) {
  FaultName fault;
  fault.bit = ReadClampedDecimal(BracketText(line));
  fault.name = GbkToUtf16(FindKeyValue(line, "name="));
  return fault;
}

std::string CapacityError(std::string_view section, int position, std::string_view bracket,
                          std::size_t capacity) {
  return RowName(section, position, bracket) + ": the table holds at most " +
         std::to_string(capacity) + " rows";
}

}  // namespace

ParseResult ParseMonitorTable(std::span<const std::uint8_t> text, DescriptionTables& tables) {
  // Checked before any row is read, so a text without the end mark changes nothing.
  if (!HasEndMark(text))
    return {false, "the text has no end mark (\\)"};

  // The counts at entry let `refuse` undo every row this call appended, in both sections.
  const int firstItem = tables.monitorCount;
  const int firstFault = tables.faultCount;
  auto refuse = [&](std::string error) {
    tables.monitorCount = firstItem;
    tables.faultCount = firstFault;
    return ParseResult{false, std::move(error)};
  };

  Section section = Section::None;
  RowLineReader reader(text);
  while (const auto line = reader.Next()) {
    // A line tagged "Dat" or "Err" only switches the section; it is never stored as a row itself.
    const std::string_view tag = BracketText(*line);
    if (tag == kDataSection) {
      section = Section::Data;
    } else if (tag == kFaultSection) {
      section = Section::Faults;
    } else if (section == Section::Data) {
      const int position = tables.monitorCount;
      // A negative count, which only a caller could have set, is refused like a full table.
      if (position < 0 || position >= static_cast<int>(kMonitorCapacity)) {
        return refuse(CapacityError("[Dat]", position, tag, kMonitorCapacity));
      }
      tables.monitor[position] = ReadMonitorItem(*line);
      tables.monitorCount = position + 1;
    } else if (section == Section::Faults) {
      const int position = tables.faultCount;
      if (position < 0 || position >= static_cast<int>(kFaultCapacity)) {
        return refuse(CapacityError("[Err]", position, tag, kFaultCapacity));
      }
      tables.faults[position] = ReadFaultName(*line);
      tables.faultCount = position + 1;
    }
  }
  // A default ParseResult means success.
  return {};
}

}  // namespace qelvo::catalogue
