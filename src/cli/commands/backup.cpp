#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "files/backup_name.h"
#include "files/backup_of_image.h"
#include "files/module_name.h"
#include "files/output_target.h"
#include "files/whole_file.h"

namespace qelvo::cli {

int RunBackup(CommandContext& context) {
  ImageSource source;
  std::string outputPath;
  command_line::OptionParser parser({OutputOption(outputPath)});
  AddConnectionOptions(parser, source.connection);
  if (!ReadCommandLine(context, parser))
    return kExitUsage;

  // A controller no table describes is refused, as the window refuses it: its backup could
  // not be restored.
  std::optional<LoadedImage> loaded = LoadImage(source, context.err);
  if (!loaded)
    return kExitFailure;

  const files::LocalTime now = files::LocalTimeNow();
  const std::string text = files::BackupText(loaded->image, *loaded->tables, now);
  if (outputPath.empty())
    outputPath = files::DefaultBackupName(loaded->image, now.fields);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  std::string error;
  if (!files::WriteWholeFile(outputPath, bytes, error)) {
    context.err << error << "\n";
    return kExitFailure;
  }
  // Standard output carries the backup itself and nothing else.
  if (outputPath != files::kStandardOutputPath)
    context.out << "Backup of " << files::ModuleNameText(loaded->image) << " written to "
                << outputPath << "\n";
  return kExitSuccess;
}

}  // namespace qelvo::cli
