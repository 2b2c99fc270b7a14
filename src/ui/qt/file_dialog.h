#pragma once

#include <optional>
#include <string>

#include "ui/file_dialog.h"

namespace qelvo::ui {

// Runs a file dialog modally over the active window: the path chosen, in the system's form,
// or nothing when the user gave up.
std::optional<std::u16string> RunFileDialog(const FileDialogRequest& request);

}  // namespace qelvo::ui
