#include <chrono>
#include <ctime>
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "files/backup_file.h"
#include "files/backup_name.h"
#include "files/module_name.h"
#include "files/output_target.h"
#include "files/whole_file.h"
#include "pages/page_listing.h"

namespace qelvo::cli {
namespace {

std::tm LocalTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

std::string CreatedText(const std::tm& local) {
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
  return text;
}

}  // namespace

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

  const std::tm now = LocalTimeNow();
  const files::Backup backup{
      files::DescribeImage(loaded->image, loaded->tables->calibrationTableId, CreatedText(now)),
      loaded->image};
  const std::string text =
      files::FormatBackup(backup, pages::ListShownRows(*loaded->tables, loaded->image));
  if (outputPath.empty())
    outputPath = files::DefaultBackupName(loaded->image, now);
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
