/*
 * Turns a FileDialogRequest into a QFileDialog, runs it modally over ModalOwner() and returns the
 * first selected path with native separators, or nothing. Each filter becomes one name-filter
 * string; an empty default suffix, folder or file name leaves Qt's own choice in place.
 */
#include "ui/qt/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "ui/qt/modal_owner.h"
#include "ui/qt/qt_text.h"

namespace qelvo::ui {

namespace {

// "Settings files (*.qbk)"
QString FilterText(const FileFilter& filter) {
  QStringList patterns;
  for (const std::u16string& pattern : filter.patterns)
    patterns << ToQString(pattern);
  // For example, the name "Text" with patterns "*.txt" and "*.log" gives "Text (*.txt *.log)".
  return ToQString(filter.name) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

}  // namespace

std::optional<std::u16string> RunFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(ModalOwner(), ToQString(request.title));
  const bool save = request.kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts a file that does not exist yet; opening accepts only an existing one.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const FileFilter& filter : request.filters)
    filters << FilterText(filter);
  dialog.setNameFilters(filters);
  if (!request.defaultSuffix.empty())
    dialog.setDefaultSuffix(ToQString(request.defaultSuffix));
  if (!request.folder.empty())
    dialog.setDirectory(ToQString(request.folder));
  if (!request.fileName.empty())
    dialog.selectFile(ToQString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return ToU16String(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

}  // namespace qelvo::ui
