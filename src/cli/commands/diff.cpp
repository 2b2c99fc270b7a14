/*
 * Implements `qelvo diff A B`, which compares two calibration images; each side is a file (raw
 * image or backup), and at most one side may be the word 'controller', read over the link. Files
 * are read first and the controller after them, then each side loads its own description tables.
 * WhyBytesOnly decides whether rows can be compared or only raw bytes, and the exit status follows
 * diff(1).
 */
#include <array>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/connection.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "cli/views/row_changes.h"
#include "files/image_difference.h"
#include "files/image_or_backup.h"

namespace qelvo::cli {
namespace {

// As diff(1): 0 the same, 1 different, 2 trouble.
constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;
// An operand equal to this word stands for the connected controller rather than a file path.
constexpr std::string_view kControllerWord = "controller";

struct Side {
  std::string name;
  link::CalibrationImage image{};
  TablesForImage tables;
};

// Why the two sides cannot be compared row by row; empty when they can.
std::string WhyBytesOnly(const Side& a, const Side& b) {
  // A side without tables forces a bytes-only comparison with that side's error; A is checked
  // before B, so only the first failure is named.
  for (const Side* side : {&a, &b})
    if (!side->tables.tables)
      return side->name + ": " + side->tables.error;
  const int tableA = a.tables.tables->calibrationTableId;
  const int tableB = b.tables.tables->calibrationTableId;
  // Rows are matched by table positions, so images read with two different table ids, say 137 and
  // 140, cannot be lined up row by row.
  if (tableA != tableB)
    return a.name + " is read with table " + std::to_string(tableA) + ", " + b.name +
           " with table " + std::to_string(tableB);
  return {};
}

}  // namespace

int RunDiff(CommandContext& context) {
  ConnectionOptions connection;
  command_line::OptionParser parser;
  AddConnectionOptions(parser, connection);
  std::vector<std::string> words;
  if (!ReadCommandLine(context, parser, words))
    return kExitUsage;
  if (words.size() != 2)
    return UsageError(context, "needs two images A and B");
  if (words[0] == kControllerWord && words[1] == kControllerWord)
    return UsageError(context, "only one of A and B can be the controller");

  std::array<Side, 2> sides;
  std::optional<std::size_t> controllerSide;
  // Files first, so a bad one is told before any port is touched.
  for (std::size_t i = 0; i < sides.size(); ++i) {
    sides[i].name = words[i];
    if (sides[i].name == kControllerWord) {
      controllerSide = i;
      continue;
    }
    const files::ImageOrBackup file = files::ReadImageOrBackup(sides[i].name);
    if (!file.image) {
      context.err << file.error << "\n";
      return kExitTrouble;
    }
    sides[i].image = *file.image;
  }
  // The port opens only once both files have loaded; a failed controller read is trouble (2), not
  // a difference.
  if (controllerSide && !OpenAndRead(connection, sides[*controllerSide].image, context.err))
    return kExitTrouble;
  for (Side& side : sides)
    side.tables = LoadTablesFor(side.image);

  const std::string bytesOnly = WhyBytesOnly(sides[0], sides[1]);
  if (!bytesOnly.empty())
    context.out << bytesOnly << ": comparing bytes only.\n";
  // A null tables pointer makes CompareImages count bytes only; otherwise A's tables, with the
  // same id as B's, describe both sides.
  const catalogue::DescriptionTables* tables =
      bytesOnly.empty() ? sides[0].tables.tables.get() : nullptr;
  const files::ImageDifference difference =
      files::CompareImages(tables, sides[0].image, sides[1].image);
  PrintRowChanges(difference, "", context.out);
  context.out << (tables ? "Other bytes differing: " : "Bytes differing: ") << difference.otherBytes
              << "\n";
  return difference.identical ? kExitSame : kExitDifferent;
}

}  // namespace qelvo::cli
