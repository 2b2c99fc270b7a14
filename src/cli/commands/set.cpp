/*
 * Implements `qelvo set NAME=VALUE...`, which changes shown settings either in a controller's
 * image or in an image file given with --image. Each assignment is looked up among the rows the
 * tables show for the image and applied to a working copy. If any name or value is refused,
 * nothing is written. An unchanged copy writes nothing; otherwise a file is rewritten in the form
 * it came in (raw or backup), and a controller gets the image through WriteToController, read back
 * when --verify is set.
 */
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/controller_write.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "cli/setting_change.h"
#include "cli/setting_name.h"
#include "files/backup_file.h"
#include "files/image_or_backup.h"
#include "files/output_target.h"
#include "files/whole_file.h"
#include "pages/page_listing.h"

namespace qelvo::cli {
namespace {

constexpr std::string_view kArrow = " \u2192 ";
constexpr std::string_view kNothingWritten = "Nothing was written.";

struct Assignment {
  std::string name;
  std::string value;
};

// NAME=VALUE, split at the first '=', so a value may hold '=' but a caption may not: such a
// row is named by its address.
bool TakeAssignments(const std::vector<std::string>& words, std::vector<Assignment>& assignments,
                     std::string& error) {
  for (const std::string& word : words) {
    const std::size_t equals = word.find('=');
    // A word without '=' or starting with it has no name, for example 'speed' or '=5'.
    if (equals == std::string::npos || equals == 0) {
      error = "'" + word + "' is no NAME=VALUE";
      return false;
    }
    assignments.push_back({word.substr(0, equals), word.substr(equals + 1)});
  }
  // Checked after the loop, so a malformed word is reported before a missing assignment.
  if (assignments.empty()) {
    error = "needs at least one NAME=VALUE";
    return false;
  }
  return true;
}

}  // namespace

int RunSet(CommandContext& context) {
  ImageSource source;
  bool verify = false;
  command_line::OptionParser parser({command_line::FlagOption("--verify", verify)});
  AddImageSourceOptions(parser, source);
  std::vector<std::string> operands;
  if (!ReadCommandLine(context, parser, operands))
    return kExitUsage;
  std::vector<Assignment> assignments;
  std::string error;
  if (!TakeAssignments(operands, assignments, error))
    return UsageError(context, error);
  // --verify reads a controller back, so it cannot go with --image.
  if (verify && !source.imagePath.empty())
    return UsageError(context, "--verify reads a controller back, not a file");
  // The image path is both read and rewritten, so the standard-output path cannot serve.
  if (source.imagePath == files::kStandardOutputPath)
    return UsageError(context, "--image needs the FILE the changes are written back to");

  // The file is written back in the form it came in: a raw image or a backup.
  std::optional<files::BackupHeader> backupHeader;
  if (!source.imagePath.empty()) {
    files::ImageOrBackup file = files::ReadImageOrBackup(source.imagePath);
    if (!file.image) {
      context.err << file.error << "\n";
      return kExitFailure;
    }
    // Kept so the rewrite below can reproduce the backup header; it stays empty for a raw image.
    backupHeader = std::move(file.backup);
  }
  std::optional<LoadedImage> loaded = LoadImage(source, context.err);
  if (!loaded)
    return kExitFailure;

  // Every value is checked before anything is written, so a refused one leaves it all alone.
  const std::vector<pages::ListedRow> rows = pages::ListShownRows(*loaded->tables, loaded->image);
  link::CalibrationImage image = loaded->image;
  std::vector<std::string> applied;
  bool refused = false;
  // Every assignment is tried even after a refusal, so all bad names and values are reported in
  // one run.
  for (const Assignment& assignment : assignments) {
    const SettingLookup lookup = FindShownSetting(*loaded->tables, rows, assignment.name);
    if (lookup.row == nullptr) {
      context.err << lookup.error << "\n";
      refused = true;
      continue;
    }
    const SettingChange change =
        ApplySetting(*loaded->tables, *lookup.row, assignment.value, image);
    if (!change.applied) {
      context.err << change.refusal << "\n";
      refused = true;
      continue;
    }
    applied.push_back(lookup.row->caption + ": " + change.oldValue + std::string(kArrow) +
                      change.newValue);
  }
  if (refused) {
    context.err << kNothingWritten << "\n";
    return kExitFailure;
  }
  for (const std::string& line : applied)
    context.out << line << "\n";
  // Assignments that give each setting the value it already had leave the copy equal to the loaded
  // image.
  if (image == loaded->image) {
    context.out << "Every value is as it was: nothing to write.\n";
    return kExitSuccess;
  }

  if (!source.imagePath.empty()) {
    std::string text(image.begin(), image.end());
    // A backup is formatted again with rows listed from the changed image, so its readable part
    // matches the new bytes.
    if (backupHeader)
      text =
          files::FormatBackup({*backupHeader, image}, pages::ListShownRows(*loaded->tables, image));
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!files::WriteWholeFile(source.imagePath, bytes, error)) {
      context.err << error << "\n";
      return kExitFailure;
    }
    return kExitSuccess;
  }
  return WriteToController(loaded->session->link(), image, context.out, context.err,
                           {verify, loaded->tables.get()})
             ? kExitSuccess
             : kExitFailure;
}

}  // namespace qelvo::cli
