#pragma once

#include <string>
#include <vector>

namespace qelvo::ui {

// A choice in the file dialog's type list: "Settings files" with "*.qbk".
struct FileFilter {
  std::u16string name;
  std::vector<std::u16string> patterns;
};

enum class FileDialogKind {
  Open,  // an existing file
  Save,  // a new or an existing file; replacing an existing one is confirmed by the dialog
};

// What the modal file dialog asks.
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::u16string title;
  std::vector<FileFilter> filters;  // the first is chosen at first
  std::u16string folder;            // where the dialog opens; empty: the current folder
  std::u16string fileName;          // the name proposed (Save)
  std::u16string defaultSuffix;     // "qbk": added to a name typed without one (Save)
};

}  // namespace qelvo::ui
