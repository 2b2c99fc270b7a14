/*
 * Implements `qelvo table ID`, which prints one of the built-in description tables as
 * tab-separated rows. A monitor table is parsed, validated and printed as its data rows followed
 * by its fault rows. A calibration table is loaded through LoadCalibrationText, which applies the
 * optional voltage override, and printed one row per parameter. Field escapes text so each row
 * stays one line with fixed columns, and BuiltinTableIds lists the ids for errors and the help.
 */
#include <charconv>
#include <memory>
#include <ostream>
#include <string>

#include "catalogue/builtin_tables.h"
#include "catalogue/loader.h"
#include "catalogue/parser.h"
#include "catalogue/validate.h"
#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "text/utf.h"

namespace qelvo::cli {

using text::ToUtf8;

namespace {

// A table text as one TSV field: tabs and line breaks would break the columns.
std::string Field(std::u16string_view text) {
  std::string out;
  // The backslash is escaped too, so a literal backslash followed by 't' in the text can still be
  // told apart from an escaped tab.
  for (char c : ToUtf8(text)) {
    if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

void PrintCalibrationTable(const catalogue::DescriptionTables& tables, std::ostream& out) {
  out << "position\taddress\tpro\tpos\tshow\ten\tsw\tname\trangeL\trangeH\ttips\n";
  // The position column is the row's index in the table, counted from 0.
  for (int i = 0; i < tables.paramCount; ++i) {
    const catalogue::ParamItem& row = tables.params[i];
    out << i << '\t' << row.address << '\t' << row.layout.pro() << '\t' << row.layout.pos() << '\t'
        << row.show << '\t' << row.en << '\t' << Field(row.layout.sw()) << '\t' << Field(row.name)
        << '\t' << row.rangeL << '\t' << row.rangeH << '\t' << Field(row.tips) << '\n';
  }
}

void PrintMonitorTable(const catalogue::DescriptionTables& tables, std::ostream& out) {
  out << "kind\tposition\taddress\tpro\tpos\tsw\tname\tmin\tmax\tshow\trgb\ttips\n";
  for (int i = 0; i < tables.monitorCount; ++i) {
    const catalogue::MonitorItem& row = tables.monitor[i];
    // `show` is printed through int so that it appears as a number.
    out << "dat\t" << i << '\t' << row.address << '\t' << row.layout.pro() << '\t'
        << row.layout.pos() << '\t' << Field(row.layout.sw()) << '\t' << Field(row.name) << '\t'
        << row.min << '\t' << row.max << '\t' << static_cast<int>(row.show) << '\t' << row.rgb
        << '\t' << Field(row.tips) << '\n';
  }
  // An [Err] row has only its bit (in the address column) and its name.
  for (int i = 0; i < tables.faultCount; ++i) {
    const catalogue::FaultName& row = tables.faults[i];
    // Four tabs after the bit leave pro, pos and sw empty and reach the name; five more leave min
    // through tips empty, keeping the header's twelve columns.
    out << "err\t" << i << '\t' << row.bit << "\t\t\t\t" << Field(row.name) << "\t\t\t\t\t\n";
  }
}

// The whole text must be a number, so '12x' and '' fail; from_chars accepts a leading '-' for int.
bool ParseNumber(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string BuiltinTableIds() {
  std::string ids;
  for (const catalogue::BuiltinTable& table : catalogue::BuiltinTables())
    ids += (ids.empty() ? "" : ", ") + std::to_string(table.id);
  return ids;
}

int RunTable(CommandContext& context) {
  catalogue::VoltageOverride voltage;
  command_line::OptionParser parser({
      {.name = "--voltage",
       .takes = command_line::Takes::Value,
       .needs = "a voltage CLASS",
       .set =
           [&voltage](std::string_view voltageClass, std::string& error) {
             // Only the length is checked here; whether the class matches a row is left to the
             // loader.
             if (voltageClass.size() > 2) {
               error = "a voltage class has at most two characters";
               return false;
             }
             voltage.voltageClass = voltageClass;
             return true;
           }},
      {.name = "--controller-voltage",
       .takes = command_line::Takes::Value,
       .needs = "a number 0..65535",
       .set =
           [&voltage](std::string_view text, std::string& error) {
             int value = 0;
             // The value must fit the uint16_t field, so 70000 is refused.
             if (!ParseNumber(text, value) || value < 0 || value > 0xFFFF) {
               error = "--controller-voltage needs a number 0..65535";
               return false;
             }
             voltage.controllerVoltage = static_cast<std::uint16_t>(value);
             return true;
           }},
  });
  std::vector<std::string> words;
  if (!ReadCommandLine(context, parser, words))
    return kExitUsage;
  if (words.empty())
    return UsageError(context, "needs a table ID");
  int id = 0;
  // The ID is parsed before the check for extra words, so 'table x y' reports 'x'.
  if (!ParseNumber(words[0], id))
    return UsageError(context, Unexpected(words[0]));
  if (words.size() > 1)
    return UsageError(context, Unexpected(words[1]));
  // Whether --voltage appeared is asked of the parser; a monitor table refuses it.
  const bool voltageGiven = parser.Given("--voltage");
  const catalogue::BuiltinTable* table = catalogue::FindBuiltinTable(id);
  if (table == nullptr) {
    context.err << "There is no built-in description table " << id << " (" << BuiltinTableIds()
                << ").\n";
    return kExitFailure;
  }

  const auto text = table->text;
  auto tables = std::make_unique<catalogue::DescriptionTables>();
  if (table->kind == catalogue::TableKind::Monitor) {
    // Only --voltage is refused for a monitor table; --controller-voltage is accepted there and
    // goes unused.
    if (voltageGiven)
      return UsageError(context, "--voltage applies to calibration tables only");
    const catalogue::ParseResult parsed = catalogue::ParseMonitorTable(text, *tables);
    const catalogue::ValidationResult valid =
        parsed.ok ? catalogue::ValidateMonitorTable(*tables) : catalogue::ValidationResult{};
    if (!parsed.ok || !valid.ok) {
      context.err << (parsed.ok ? valid.error : parsed.error) << "\n";
      return kExitFailure;
    }
    PrintMonitorTable(*tables, context.out);
    return kExitSuccess;
  }
  // Without --voltage no class matches, so rows 25 and 27 keep the table's own limits.
  const catalogue::LoadResult loaded = catalogue::LoadCalibrationText(text, *tables, voltage);
  if (!loaded.ok()) {
    context.err << loaded.error << "\n";
    return kExitFailure;
  }
  PrintCalibrationTable(*tables, context.out);
  return kExitSuccess;
}

}  // namespace qelvo::cli
