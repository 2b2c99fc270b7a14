/*
 * Implements `qelvo restore FILE`, which writes a backup's calibration image back to the connected
 * controller. The backup and its description tables are checked before any port is opened. The
 * controller's current image is then read, and CheckBlockFits refuses a backup of another module
 * or table. The changes are printed row by row, and unless --yes is given the user must answer yes
 * on standard input before WriteToController writes, reading back when --verify is set.
 */
#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/connection.h"
#include "cli/controller_write.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "cli/views/row_changes.h"
#include "files/block_fit.h"
#include "files/image_difference.h"
#include "files/image_or_backup.h"
#include "files/module_name.h"
#include "text/messages.h"

namespace qelvo::cli {
namespace {

constexpr std::string_view kQuestion = "Write these changes to the controller? [y/N] ";
// Only a clear yes writes; an empty line, anything else or the end of the input is a no.
bool UserAgrees(std::istream& in, std::ostream& out) {
  out << kQuestion << std::flush;
  std::string answer;
  // End of input counts as a no; the newline finishes the prompt's line, which the user never
  // ended.
  if (!std::getline(in, answer)) {
    out << "\n";
    return false;
  }
  // Whitespace at both ends is trimmed and the rest lowercased, so ' Yes ' is accepted but 'yeah'
  // is not.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(answer.begin(), answer.end(), blank);
  const auto last = std::find_if_not(answer.rbegin(), answer.rend(), blank).base();
  std::string word;
  for (auto c = first; c < last; ++c)
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return word == "y" || word == "yes";
}

}  // namespace

int RunRestore(CommandContext& context) {
  ConnectionOptions connection;
  bool yes = false;
  bool verify = false;
  command_line::OptionParser parser(
      {command_line::FlagOption("--yes", yes, "-y"), command_line::FlagOption("--verify", verify)});
  AddConnectionOptions(parser, connection);
  std::vector<std::string> words;
  if (!ReadCommandLine(context, parser, words))
    return kExitUsage;
  if (words.size() != 1)
    return UsageError(context, "needs one backup FILE");

  // The file, and whether this program can read its settings, are settled before any port
  // is touched.
  const files::ImageOrBackup file = files::ReadImageOrBackup(words[0]);
  if (!file.image) {
    context.err << file.error << "\n";
    return kExitFailure;
  }
  // Only a file read with a backup header is accepted; a raw image is refused with a pointer to
  // 'qelvo write'.
  if (!file.backup) {
    context.err << words[0] << " is a raw image, not a backup: 'qelvo write' writes it.\n";
    return kExitFailure;
  }
  const link::CalibrationImage& restored = *file.image;
  // The backup's own tables must load, since they describe the rows that are compared and verified
  // below.
  const TablesForImage backupTables = LoadTablesFor(restored);
  if (!backupTables.tables) {
    context.err << backupTables.error << "\n";
    return kExitFailure;
  }

  link::CalibrationImage held{};
  // The session is kept open to the end, so the write below uses the same link that read `held`.
  const std::unique_ptr<ControllerSession> session = OpenAndRead(connection, held, context.err);
  if (!session)
    return kExitFailure;
  const files::BlockFit fit = files::CheckBlockFits(restored, held);
  switch (fit.problem) {
    case files::BlockFit::Problem::kNone:
      break;
    case files::BlockFit::Problem::kOtherModule:
      context.err << text::MessageUtf8(text::MessageId::kModuleNameMismatch) << "\n"
                  << "The backup is of " << fit.incomingModule << ", the controller is "
                  << fit.heldModule << ".\n";
      return kExitFailure;
    case files::BlockFit::Problem::kOtherTable:
      context.err << "The backup's settings are those of table " << fit.incomingTable
                  << "; the controller's software "
                  << (fit.heldTable != 0 ? "uses table " + std::to_string(fit.heldTable)
                                         : "has none (" + fit.heldNoTable + ")")
                  << ". Nothing written.\n";
      return kExitFailure;
  }

  const files::ImageDifference difference =
      files::CompareImages(backupTables.tables.get(), held, restored);
  if (difference.identical) {
    context.out << "The controller already holds this backup; nothing to write.\n";
    return kExitSuccess;
  }
  context.out << "Changes to " << files::ModuleNameText(held) << " (controller -> backup):\n";
  PrintRowChanges(difference, "  ", context.out);
  if (difference.otherBytes != 0)
    context.out << "  Other bytes differing: " << difference.otherBytes << "\n";
  // --yes skips the prompt; a refusal ends with failure rather than success, so a script can tell
  // that nothing was written.
  if (!yes && !UserAgrees(context.in, context.out)) {
    context.err << "Nothing written.\n";
    return kExitFailure;
  }
  const WriteVerification verification{verify, backupTables.tables.get()};
  return WriteToController(session->link(), restored, context.out, context.err, verification)
             ? kExitSuccess
             : kExitFailure;
}

}  // namespace qelvo::cli
