#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/path_chooser.h"
#include "app/run_state.h"
#include "link/commands.h"
#include "ui/dialog.h"

namespace qelvo::app {

// The main window's work with settings files, in the backup format both programs share:
// saving the program's image, opening a file into it, and listing the settings in which it
// differs from a file or from the controller. The caller has had the visible page collect
// its edits first. Nothing here writes to the controller.
class SettingsFiles {
 public:
  SettingsFiles(ui::Backend& backend, RunState& state)
      : backend_(backend), state_(state), paths_(backend) {}

  void Save();
  // True when the program's image took the file's bytes.
  bool Open();
  void CompareWithFile();
  void CompareWithController();

 private:
  // The path chosen in a file dialog for settings files, or nothing.
  std::optional<std::string> AskPath(ui::FileDialogKind kind, std::u16string title,
                                     std::u16string fileName = {});
  // The block of a settings file that fits the controller the program's image came from, or
  // nothing once the user has been told why not and that `nothingDone`.
  std::optional<link::CalibrationImage> ReadFitting(const std::string& path,
                                                    std::u16string_view nothingDone);
  void Tell(std::u16string_view text);

  ui::Backend& backend_;
  RunState& state_;
  PathChooser paths_;
};

}  // namespace qelvo::app
