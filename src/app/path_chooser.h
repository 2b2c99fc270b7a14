#pragma once

#include <optional>
#include <string>

#include "ui/dialog.h"

namespace qelvo::app {

// Asks the user for a file in the file dialog, opening it where the last file of this kind was
// chosen. Every file the window reads or writes is named through one of these.
class PathChooser {
 public:
  explicit PathChooser(ui::Backend& backend) : backend_(backend) {}

  // The path chosen, in UTF-8, or nothing when the user gave up. `request.folder` is filled in.
  std::optional<std::string> Ask(ui::FileDialogRequest request);

 private:
  ui::Backend& backend_;
  std::u16string folder_;
};

}  // namespace qelvo::app
