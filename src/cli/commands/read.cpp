/*
 * Implements `qelvo read`, which reads the controller's calibration image over the link and either
 * prints it as a hex dump or writes its raw bytes to the --output file.
 */
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/connection.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "cli/views/hex_dump.h"
#include "files/whole_file.h"
#include "link/commands.h"

namespace qelvo::cli {

int RunRead(CommandContext& context) {
  ConnectionOptions connection;
  std::string outputPath;
  command_line::OptionParser parser({OutputOption(outputPath)});
  AddConnectionOptions(parser, connection);
  if (!ReadCommandLine(context, parser))
    return kExitUsage;

  link::CalibrationImage image{};
  if (!OpenAndRead(connection, image, context.err))
    return kExitFailure;
  // Only without --output is the hex dump printed; any given path receives the raw bytes instead.
  if (outputPath.empty()) {
    context.out << HexDump(image);
    return kExitSuccess;
  }
  std::string error;
  if (!files::WriteWholeFile(outputPath, image, error)) {
    context.err << error << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace qelvo::cli
