/*
 * Carries out Save, Open and the two Compare commands on settings files. Every file dialog goes
 * through AskPath and the one PathChooser, so the last folder is kept. Open and CompareWithFile
 * pass the chosen file through ReadFitting, which accepts only a backup whose block fits the
 * program's image. Each compare result comes from CompareImages and is shown as a ChangeList. Only
 * Open replaces state_.image, and only after the user accepts the list.
 */
#include "app/settings_files.h"

#include <cstdint>
#include <span>
#include <vector>

#include "app/change_list.h"
#include "app/messages.h"
#include "files/backup_file.h"
#include "files/backup_name.h"
#include "files/backup_of_image.h"
#include "files/block_fit.h"
#include "files/image_difference.h"
#include "files/image_or_backup.h"
#include "files/whole_file.h"
#include "text/utf.h"

namespace qelvo::app {

namespace {

constexpr std::u16string_view kSaveTitle = u"Save Settings to File";
constexpr std::u16string_view kOpenTitle = u"Open Settings File";
constexpr std::u16string_view kCompareFileTitle = u"Compare with File";
constexpr std::u16string_view kCompareControllerTitle = u"Compare with Controller";
constexpr std::u16string_view kNowColumn = u"Now";
constexpr std::u16string_view kFileColumn = u"In the file";
constexpr std::u16string_view kProgramColumn = u"In the program";
constexpr std::u16string_view kControllerColumn = u"In the controller";
constexpr std::u16string_view kNothingLoaded = u"Nothing was loaded.";

std::u16string Wide(std::string_view text) {
  return text::FromUtf8(text);
}

std::u16string Number(int value) {
  return Wide(std::to_string(value));
}

// "3 settings differ", "1 setting differs"
std::u16string SettingsDiffer(std::size_t count) {
  // Only a count of exactly 1 is singular, so 0 gives "0 settings differ".
  return Wide(std::to_string(count)) + (count == 1 ? u" setting differs" : u" settings differ");
}

// Why a file's block may not take the place of the controller's, naming both sides.
std::u16string Misfit(const std::u16string& path, const files::BlockFit& fit) {
  if (fit.problem == files::BlockFit::Problem::kOtherModule)
    return path + u" holds the settings of another controller: the file is of " +
           Wide(fit.incomingModule) + u", the controller is " + Wide(fit.heldModule) + u".";
  // The same module but different tables: an incoming table of 0 means no table of the program
  // matched, and incomingNoTable's text follows the colon.
  if (fit.incomingTable == 0)
    return path + u" holds settings that no description table of this program covers: " +
           Wide(fit.incomingNoTable);
  // Both sides have a table and they differ; the file's table is named first, then the
  // controller's.
  return path + u" holds the settings of table " + Number(fit.incomingTable) +
         u"; the controller's software uses table " + Number(fit.heldTable) +
         u". The same bytes would mean other settings.";
}

}  // namespace

std::optional<std::string> SettingsFiles::AskPath(ui::FileDialogKind kind, std::u16string title,
                                                  std::u16string fileName) {
  ui::FileDialogRequest request;
  request.kind = kind;
  request.title = std::move(title);
  // The filter is "*" followed by the backup extension; the default suffix is that extension less
  // its first character.
  request.filters = {{u"Settings files", {u"*" + Wide(files::kBackupExtension)}},
                     {u"All files", {u"*"}}};
  request.fileName = std::move(fileName);
  request.defaultSuffix = Wide(files::kBackupExtension.substr(1));
  return paths_.Ask(std::move(request));
}

void SettingsFiles::Tell(std::u16string_view text) {
  backend_.ShowMessage(text, ui::Buttons::Ok, ui::Icon::Exclamation);
}

void SettingsFiles::Save() {
  // The time is taken once, so the suggested name and the saved text carry the same moment.
  const files::LocalTime now = files::LocalTimeNow();
  const std::optional<std::string> path =
      AskPath(ui::FileDialogKind::Save, std::u16string(kSaveTitle),
              Wide(files::DefaultBackupName(state_.image, now.fields)));
  if (!path)
    return;
  const std::string text = files::BackupText(state_.image, state_.tables, now);
  // The text is written byte for byte as UTF-8; the span only views `text`, which lives until the
  // write returns.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  std::string error;
  if (!files::WriteWholeFile(*path, bytes, error)) {
    Tell(u"The settings were not saved.\n" + Wide(error));
    return;
  }
  Tell(u"The settings were saved to " + Wide(*path) + u".");
}

std::optional<link::CalibrationImage> SettingsFiles::ReadFitting(const std::string& path,
                                                                 std::u16string_view nothingDone) {
  // There are three refusals before any fit check: a file that is neither image nor backup, a file
  // whose reading gave no image, and a raw image with no backup framing.
  const files::ImageOrBackup file = files::ReadImageOrBackup(path);
  const std::u16string widePath = Wide(path);
  std::u16string refusal;
  if (file.neither)
    refusal = widePath + u" is not a settings file: a settings file begins with the line \"" +
              Wide(files::kBackupMagic) + u" " + Number(files::kBackupFormatVersion) + u"\".";
  else if (!file.image)
    refusal = Wide(file.error);
  else if (!file.backup)
    refusal = widePath +
              u" is a raw image, not a settings file: nothing in it shows whether its bytes are "
              u"whole. Settings files are those that Save Settings to File and qelvo backup "
              u"write.";
  // Only a readable backup reaches the fit check against the program's image; a misfit becomes the
  // refusal.
  if (refusal.empty()) {
    const files::BlockFit fit = files::CheckBlockFits(*file.image, state_.image);
    if (fit.fits())
      return file.image;
    refusal = Misfit(widePath, fit);
  }
  // CompareWithFile passes an empty nothingDone, so only the refusal is shown; otherwise
  // nothingDone follows on its own line.
  Tell(nothingDone.empty() ? refusal : refusal + u"\n" + std::u16string(nothingDone));
  return std::nullopt;
}

bool SettingsFiles::Open() {
  const std::optional<std::string> path =
      AskPath(ui::FileDialogKind::Open, std::u16string(kOpenTitle));
  if (!path)
    return false;
  const std::optional<link::CalibrationImage> fromFile = ReadFitting(*path, kNothingLoaded);
  if (!fromFile)
    return false;
  const std::u16string widePath = Wide(*path);
  const files::ImageDifference difference =
      files::CompareImages(&state_.tables, state_.image, *fromFile);
  // Identical images end here with no list; Open returns false, since nothing was taken.
  if (difference.identical) {
    Tell(u"The program already holds the settings of " + widePath + u"; nothing to load.");
    return false;
  }
  ui::ListDialogRequest list =
      ChangeList(difference, std::u16string(kOpenTitle),
                 u"Opening " + widePath + u" changes these settings in the program (" +
                     SettingsDiffer(difference.rows.size()) +
                     u"). Nothing reaches the controller until Write.",
                 kNowColumn, kFileColumn);
  list.offerCancel = true;
  // Any answer but Ok leaves the program's image untouched.
  if (backend_.ShowList(list) != ui::Answer::Ok)
    return false;
  // The whole image is replaced by the file's; nothing reaches the controller.
  state_.image = *fromFile;
  Tell(u"The settings of " + widePath +
       u" are loaded into the program. Nothing has reached the controller yet: Write sends "
       u"them, after checking the controller's module name.");
  return true;
}

void SettingsFiles::CompareWithFile() {
  const std::optional<std::string> path =
      AskPath(ui::FileDialogKind::Open, std::u16string(kCompareFileTitle));
  if (!path)
    return;
  const std::optional<link::CalibrationImage> fromFile = ReadFitting(*path, u"");
  if (!fromFile)
    return;
  const std::u16string widePath = Wide(*path);
  const files::ImageDifference difference =
      files::CompareImages(&state_.tables, state_.image, *fromFile);
  if (difference.identical) {
    Tell(u"The program's settings and " + widePath + u" are the same.");
    return;
  }
  // The list is only for reading; its answer is ignored.
  backend_.ShowList(ChangeList(
      difference, std::u16string(kCompareFileTitle),
      SettingsDiffer(difference.rows.size()) + u" between the program and " + widePath + u".",
      kNowColumn, kFileColumn));
}

void SettingsFiles::CompareWithController() {
  // A scratch copy: the program's image and the pages stay as they are.
  link::CalibrationImage controller = link::FreshImage();
  // Reading repeats for as long as the user answers Retry; any other answer returns with nothing
  // compared.
  while (!link::ReadImage(state_.link, controller)) {
    if (ShowMessage(backend_, MessageId::kReadError) != ui::Answer::Retry)
      return;
  }
  // The program's image is the incoming side and the controller's is the held side, so heldModule
  // and heldTable name the controller.
  const files::BlockFit fit = files::CheckBlockFits(state_.image, controller);
  if (!fit.fits()) {
    const std::u16string why = fit.problem == files::BlockFit::Problem::kOtherModule
                                   ? u"it is " + Wide(fit.heldModule) +
                                         u", the program's settings are of " +
                                         Wide(fit.incomingModule) + u"."
                                   : u"its software uses " +
                                         (fit.heldTable != 0 ? u"table " + Number(fit.heldTable)
                                                             : u"no table of this program") +
                                         u", the program's settings are those of table " +
                                         Number(fit.incomingTable) + u".";
    Tell(u"The controller answering now is not the one the program's settings came from: " + why +
         u" Read loads its settings.");
    return;
  }
  // Once the controller fits, each difference is an edit in the program not yet written.
  const files::ImageDifference difference =
      files::CompareImages(&state_.tables, state_.image, controller);
  if (difference.identical) {
    Tell(u"The controller holds every setting of the program: nothing waits to be written.");
    return;
  }
  backend_.ShowList(ChangeList(
      difference, std::u16string(kCompareControllerTitle),
      SettingsDiffer(difference.rows.size()) +
          u" between the program and the controller: changed in the program and not yet written.",
      kProgramColumn, kControllerColumn));
}

}  // namespace qelvo::app
