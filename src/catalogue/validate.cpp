/*
 * Checks parsed description tables before the loader accepts them. Each item's address and layout
 * go through CheckFit against the buffer it lies in: the image for calibration rows, the monitor
 * buffer for monitor rows. ItemProblem turns each misfit into a readable reason. Calibration
 * tables must also have at least the flag rows, rows at the three page-start addresses, page
 * starts in rising order and no more shown rows on a page than it has slots. Each check reports
 * the first problem it finds, named by its row.
 */
#include "catalogue/validate.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/display_rules.h"
#include "catalogue/row_lines.h"
#include "link/controller_data.h"

namespace qelvo::catalogue {

namespace {

// The buffer a table's items lie in and the rules its items show by.
struct ItemBuffer {
  std::size_t size;
  const DisplayRules& rules;
};
// Calibration rows are checked against the image size with the page rules, monitor rows against
// the monitor buffer size with the monitor rules.
constexpr ItemBuffer kImage{link::kImageSize, kPageRules};
constexpr ItemBuffer kMonitorBuffer{link::kMonitorBufferSize, kMonitorRules};

// Why an item does not fit its buffer, or nothing when it does. Kinds without a value
// and codes without a format are allowed: they just show nothing. A text the monitor would
// cut short is refused too.
std::optional<std::string> ItemProblem(std::int32_t address, const ItemLayout& layout,
                                       const ItemBuffer& buffer) {
  switch (CheckFit(address, layout, buffer.size, buffer.rules)) {
    case Misfit::None:
      return std::nullopt;
    case Misfit::BitOutsideByte:
      return "bit number " + std::to_string(layout.bit()) + " is outside 0..7";
    case Misfit::NegativePos:
      return "pos " + std::to_string(layout.pos()) + " is negative";
    case Misfit::NegativeAddress:
      return "address " + std::to_string(address) + " is negative";
    case Misfit::PastEnd:
      // buffer.size - 1 is the last valid byte, e.g. 511 for the 512-byte image.
      return "the item reaches past byte " + std::to_string(buffer.size - 1);
    case Misfit::NumberTooWide:
      return "a number of " + std::to_string(layout.width()) + " bytes, at most " +
             std::to_string(kMaxNumberBytes);
    case Misfit::TextTooLong:
      return "a text of " + std::to_string(layout.width()) + " characters, at most " +
             std::to_string(kMaxTextChars);
  }
  // Reached only for a value outside the listed misfits.
  return std::nullopt;
}

std::string AddressText(std::int32_t address) {
  char text[16];
  // %03d pads to three digits, so address 25 reads "025" and 384 stays "384".
  std::snprintf(text, sizeof text, "%03d", static_cast<int>(address));
  return text;
}

std::string ParamRowName(const DescriptionTables& tables, int position) {
  // Indexes params without a bounds check; callers pass only positions below paramCount.
  return RowName("", position, AddressText(tables.params[position].address));
}

struct PageRange {
  std::string_view name;
  int first;
  int end;  // one past the last row
  int slots;
};

// Page starts are the last rows at these addresses.
struct PageStart {
  std::string_view page;
  std::int32_t address;
  int DescriptionTables::*position;
};
constexpr std::array<PageStart, 3> kPageStarts{{
    {"Control", 128, &DescriptionTables::controlStart},
    {"Motor", 256, &DescriptionTables::motorStart},
    {"COM", 384, &DescriptionTables::comStart},
}};

// Scans only the rows in use; any row at the address counts, not just the last.
bool HasRowAt(const DescriptionTables& tables, std::int32_t address) {
  for (int i = 0; i < tables.paramCount; ++i) {
    if (tables.params[i].address == address)
      return true;
  }
  return false;
}

}  // namespace

ValidationResult ValidateCalibrationTable(const DescriptionTables& tables) {
  const int count = tables.paramCount;
  // Checked first, because every later loop indexes params up to this count.
  if (count < 0 || count > static_cast<int>(kParamCapacity)) {
    return {false, "row count " + std::to_string(count) + " is outside 0.." +
                       std::to_string(kParamCapacity)};
  }
  // Fewer than kFlagRows rows are refused, so the Vehicle range below can start at kFlagRows.
  if (count < kFlagRows) {
    return {false, std::to_string(count) + " rows, fewer than the 16 flag rows"};
  }
  for (int i = 0; i < count; ++i) {
    const ParamItem& item = tables.params[i];
    if (auto problem = ItemProblem(item.address, item.layout, kImage)) {
      return {false, ParamRowName(tables, i) + ": " + *problem};
    }
  }
  for (const PageStart& start : kPageStarts) {
    if (!HasRowAt(tables, start.address)) {
      return {false, "no row at address " + std::to_string(start.address) + ", where the " +
                         std::string(start.page) + " page starts"};
    }
  }
  // Strict order means the Control and Motor pages each hold at least one row, while COM may be
  // empty: starts 16, 60, 110 with 150 rows pass, but a controlStart equal to motorStart fails.
  if (!(kFlagRows <= tables.controlStart && tables.controlStart < tables.motorStart &&
        tables.motorStart < tables.comStart && tables.comStart <= count)) {
    return {false, "the page starts are out of order (Control row " +
                       std::to_string(tables.controlStart) + ", Motor row " +
                       std::to_string(tables.motorStart) + ", COM row " +
                       std::to_string(tables.comStart) + ")"};
  }
  // Vehicle counts from kFlagRows, so shown flag rows use none of its 33 slots.
  const std::array<PageRange, 4> pages{{
      {"Vehicle", kFlagRows, tables.controlStart, kVehicleSlots},
      {"Control", tables.controlStart, tables.motorStart, kPageSlots},
      {"Motor", tables.motorStart, tables.comStart, kPageSlots},
      {"COM", tables.comStart, count, kPageSlots},
  }};
  for (const PageRange& page : pages) {
    int shown = 0;
    for (int i = page.first; i < page.end; ++i) {
      if (!tables.params[i].shown())
        continue;
      // Only rows with show exactly 1 count, and the row named is the first one over the limit,
      // e.g. the 34th shown Vehicle row.
      if (++shown > page.slots) {
        return {false, ParamRowName(tables, i) + ": the " + std::string(page.name) +
                           " page has only " + std::to_string(page.slots) +
                           " item slots for its shown rows"};
      }
    }
  }
  return {};
}

ValidationResult ValidateMonitorTable(const DescriptionTables& tables) {
  const int count = tables.monitorCount;
  if (count < 0 || count > static_cast<int>(kMonitorCapacity)) {
    return {false, "monitor row count " + std::to_string(count) + " is outside 0..128"};
  }
  // Fault rows are only counted here; their contents are not checked.
  if (tables.faultCount < 0 || tables.faultCount > static_cast<int>(kFaultCapacity)) {
    return {false, "fault row count " + std::to_string(tables.faultCount) + " is outside 0..32"};
  }
  for (int i = 0; i < count; ++i) {
    const MonitorItem& item = tables.monitor[i];
    const std::string name = RowName("[Dat]", i, AddressText(item.address));
    // Checked before the fit, so position 47, the 48th row, is refused even though the count limit
    // is 128.
    if (i >= kMonitorSlots) {
      return {false, name + ": the monitor page has only " + std::to_string(kMonitorSlots) +
                         " item slots"};
    }
    if (auto problem = ItemProblem(item.address, item.layout, kMonitorBuffer)) {
      return {false, name + ": " + *problem};
    }
  }
  return {};
}

}  // namespace qelvo::catalogue
