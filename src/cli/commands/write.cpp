#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/connection.h"
#include "cli/controller_write.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "files/image_or_backup.h"

namespace qelvo::cli {

int RunWrite(CommandContext& context) {
  ConnectionOptions connection;
  bool verify = false;
  command_line::OptionParser parser({command_line::FlagOption("--verify", verify)});
  AddConnectionOptions(parser, connection);
  std::vector<std::string> words;
  if (!ReadCommandLine(context, parser, words))
    return kExitUsage;
  if (words.size() != 1)
    return UsageError(context, "needs one FILE");

  // The file is checked before any port is touched.
  files::ImageOrBackup file = files::ReadImageOrBackup(words[0]);
  if (!file.image) {
    context.err << file.error << "\n";
    return kExitFailure;
  }
  // An image no table describes is still written as the window would; its check then
  // compares bytes only.
  const TablesForImage tables = verify ? LoadTablesFor(*file.image) : TablesForImage{};
  std::string error;
  auto session = ControllerSession::Open(connection, context.err, error);
  if (!session) {
    context.err << error << "\n";
    return kExitFailure;
  }
  const WriteVerification verification{verify, tables.tables.get()};
  return WriteToController(session->link(), *file.image, context.out, context.err, verification)
             ? kExitSuccess
             : kExitFailure;
}

}  // namespace qelvo::cli
