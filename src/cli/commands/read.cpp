#include <ostream>

#include "cli/command.h"
#include "cli/connection.h"
#include "cli/exit_status.h"
#include "cli/views/hex_dump.h"
#include "files/whole_file.h"
#include "link/commands.h"
#include "text/messages.h"

namespace qelvo::cli {

int RunRead(CommandContext& context) {
  ConnectionOptions connection;
  std::string outputPath;
  command_line::OptionParser parser({OutputOption(outputPath)});
  AddConnectionOptions(parser, connection);
  std::vector<std::string> operands;
  std::string error;
  if (!ParseCommandWords(context, parser, operands, error) || !NoOperands(operands, error))
    return UsageError(context, "read", error);

  auto session = ControllerSession::Open(connection, context.err, error);
  if (!session) {
    context.err << error << "\n";
    return kExitFailure;
  }
  link::CalibrationImage image = link::FreshImage();
  if (!link::ReadImage(session->link(), image)) {
    context.err << text::MessageUtf8(text::MessageId::kReadError) << "\n";
    return kExitFailure;
  }
  if (outputPath.empty()) {
    context.out << HexDump(image);
    return kExitSuccess;
  }
  if (!files::WriteWholeFile(outputPath, image, error)) {
    context.err << error << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace qelvo::cli
