/*
 * Shows the system Open or Save file dialog for a FileDialogRequest and returns the chosen path,
 * or nothing when the user cancels or the dialog fails. FileFilterList turns the request's filters
 * into the null-separated list the dialog reads.
 */
#include "ui/win32/file_dialog.h"

#include "ui/win32/windows_api.h"

#include <commdlg.h>

#include "ui/win32/win32_text.h"

namespace qelvo::ui {

namespace {

// Room for a long path; the dialog says so when a choice does not fit.
constexpr std::size_t kPathRoom = 32768;

}  // namespace

std::wstring FileFilterList(const FileDialogRequest& request) {
  std::wstring list;
  for (const FileFilter& filter : request.filters) {
    std::wstring patterns;
    for (const std::u16string& pattern : filter.patterns) {
      if (!patterns.empty())
        patterns += L';';
      patterns += WideString(pattern);
    }
    list += WideString(filter.name);
    // Example: name Logs with *.log and *.txt adds "Logs (*.log;*.txt)", a null, "*.log;*.txt" and
    // a null.
    list += L" (" + patterns + L")";
    list += L'\0';
    list += patterns;
    list += L'\0';
  }
  // This extra null ends the list; the string's own terminator follows it.
  list += L'\0';
  return list;
}

std::optional<std::u16string> RunFileDialog(const FileDialogRequest& request) {
  const std::wstring filters = FileFilterList(request);
  const std::wstring title = WideString(request.title);
  const std::wstring folder = WideString(request.folder);
  const std::wstring suffix = WideString(request.defaultSuffix);
  std::wstring path(kPathRoom, L'\0');
  if (request.kind == FileDialogKind::Save)
    WideString(request.fileName)
        .copy(path.data(), std::min(request.fileName.size(), kPathRoom - 1));

  // The structure points into filters, title, folder, suffix and path, so these locals must
  // outlive the dialog call.
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  // Owned by the active window, so that window stays disabled while the dialog is open.
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = suffix.empty() ? nullptr : suffix.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  BOOL chosen = FALSE;
  if (request.kind == FileDialogKind::Save) {
    ofn.Flags |= OFN_OVERWRITEPROMPT;
    chosen = GetSaveFileNameW(&ofn);
  } else {
    ofn.Flags |= OFN_FILEMUSTEXIST;
    chosen = GetOpenFileNameW(&ofn);
  }
  if (chosen == FALSE)
    return std::nullopt;
  // c_str ends the path at its first null, dropping the unused rest of the buffer.
  return FromWide(std::wstring_view(path.c_str()));
}

}  // namespace qelvo::ui
