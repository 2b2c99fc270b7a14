#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "cli/local_time.h"
#include "files/backup_file.h"
#include "files/backup_name.h"
#include "files/module_name.h"
#include "files/output_target.h"
#include "files/whole_file.h"
#include "pages/page_listing.h"

namespace qelvo::cli {
namespace {

constexpr int kMinutesPerHour = 60;

// "2026-12-10 11:45:00 +0100"; the offset is written here, since strftime's %z gives the time
// zone's name on Windows.
std::string CreatedText(const LocalTime& local) {
  char time[32];
  std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &local.fields);
  const int offset = std::abs(local.utcOffsetMinutes);
  char text[48];
  std::snprintf(text, sizeof text, "%s %c%02d%02d", time, local.utcOffsetMinutes < 0 ? '-' : '+',
                offset / kMinutesPerHour, offset % kMinutesPerHour);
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

  const LocalTime now = LocalTimeNow();
  const files::Backup backup{
      files::DescribeImage(loaded->image, loaded->tables->calibrationTableId, CreatedText(now)),
      loaded->image};
  const std::string text =
      files::FormatBackup(backup, pages::ListShownRows(*loaded->tables, loaded->image));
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
