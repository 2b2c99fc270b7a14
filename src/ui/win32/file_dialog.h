#pragma once

#include <optional>
#include <string>

#include "ui/file_dialog.h"

namespace qelvo::ui {

// The type list of the common file dialog: name and patterns in pairs, each ended by a NUL,
// the whole by a second NUL.
std::wstring FileFilterList(const FileDialogRequest& request);

// GetOpenFileNameW or GetSaveFileNameW over the active window.
std::optional<std::u16string> RunFileDialog(const FileDialogRequest& request);

}  // namespace qelvo::ui
