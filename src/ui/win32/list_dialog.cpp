/*
 * Builds and runs a modal list dialog from a template made in memory. ListTemplate lays out the
 * message label, OK and an optional Cancel, and RunListDialog hands that template to
 * DialogBoxIndirectParamW with the request as the init parameter. At WM_INITDIALOG, ListProc
 * creates the report-view list between the label and the buttons and fills it through FillList.
 * Whether Cancel is offered is kept in DWLP_USER, so WM_COMMAND can turn Escape or closing into OK
 * when there is no Cancel button. The request is read by pointer while the dialog runs, so it must
 * outlive the call.
 */
#include "ui/win32/list_dialog.h"

#include "ui/win32/windows_api.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/win32/dialog_template_memory.h"
#include "ui/win32/win32_text.h"

namespace qelvo::ui {

namespace {

// Dialog units: room for a few dozen rows of four columns before the list scrolls.
constexpr int kWidth = 360;
constexpr int kHeight = 220;
constexpr int kMargin = 7;
constexpr int kMessageHeight = 24;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kListId = 100;
constexpr int kMessageId = 101;

DialogTemplate ListTemplate(const ListDialogRequest& request) {
  DialogTemplate tmpl;
  tmpl.width = kWidth;
  tmpl.height = kHeight;
  tmpl.caption = request.title;
  tmpl.style = WindowStyle::Popup;
  // All buttons share one row on the bottom margin: 220 - 7 - 14 = 199 dialog units from the top.
  const int buttonTop = kHeight - kMargin - kButtonHeight;
  const int right = kWidth - kMargin;
  ControlTemplate message;
  message.id = kMessageId;
  message.kind = ControlKind::Label;
  message.x = kMargin;
  message.y = kMargin;
  message.width = kWidth - 2 * kMargin;
  message.height = kMessageHeight;
  message.caption = request.message;
  tmpl.controls.push_back(message);
  ControlTemplate ok;
  ok.id = IDOK;
  ok.kind = ControlKind::DefaultPushButton;
  ok.y = buttonTop;
  ok.width = kButtonWidth;
  ok.height = kButtonHeight;
  ok.caption = u"OK";
  // With Cancel, OK steps left by one button plus the gap: right is 353, so OK sits at 353 - 50 -
  // 54 = 249 and Cancel at 303; without Cancel, OK sits at 303.
  ok.x = right - kButtonWidth - (request.offerCancel ? kButtonWidth + kButtonGap : 0);
  tmpl.controls.push_back(ok);
  if (request.offerCancel) {
    // Cancel copies OK's row and size; only its id, kind, caption and x differ.
    ControlTemplate cancel = ok;
    cancel.id = IDCANCEL;
    cancel.kind = ControlKind::PushButton;
    cancel.caption = u"Cancel";
    cancel.x = right - kButtonWidth;
    tmpl.controls.push_back(cancel);
  }
  return tmpl;
}

void FillList(HWND dialog, const ListDialogRequest& request) {
  // In dialog units, the list fills the space from below the message plus a gap (7 + 24 + 4 = 35)
  // down to a gap above the buttons (220 - 7 - 14 - 4 = 195). MapDialogRect then turns this into
  // pixels using the dialog's font.
  RECT place{kMargin, kMargin + kMessageHeight + kButtonGap, kWidth - kMargin,
             kHeight - kMargin - kButtonHeight - kButtonGap};
  MapDialogRect(dialog, &place);
  HWND list = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
          LVS_NOSORTHEADER,
      place.left, place.top, place.right - place.left, place.bottom - place.top, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), GetModuleHandleW(nullptr), nullptr);
  // If the list view cannot be made, the dialog still runs with only the message and buttons.
  if (!list)
    return;
  // The list takes the dialog's font, so its rows match the label and buttons.
  SendMessageW(list, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const int columnCount = static_cast<int>(request.columns.size());
  for (int column = 0; column < columnCount; ++column) {
    std::wstring heading = WideString(request.columns[static_cast<std::size_t>(column)]);
    LVCOLUMNW lvc{};
    lvc.mask = LVCF_TEXT | LVCF_SUBITEM;
    lvc.pszText = heading.data();
    lvc.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&lvc));
  }
  for (std::size_t row = 0; row < request.rows.size(); ++row) {
    const auto& texts = request.rows[row];
    // A row shorter than the column list leaves its trailing cells empty; texts beyond the column
    // count are dropped.
    for (int column = 0; column < columnCount && column < static_cast<int>(texts.size());
         ++column) {
      std::wstring text = WideString(texts[static_cast<std::size_t>(column)]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(row);
      item.iSubItem = column;
      item.pszText = text.data();
      // Column 0 inserts the row as a new item, and each later column sets a subitem of that same
      // row index.
      SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0,
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  // Columns are sized after filling, so each fits the wider of its heading and its longest cell.
  for (int column = 0; column < columnCount; ++column)
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), LVSCW_AUTOSIZE_USEHEADER);
}

struct ListRun {
  const ListDialogRequest* request = nullptr;
};

INT_PTR CALLBACK ListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* request = reinterpret_cast<const ListDialogRequest*>(lParam);
      FillList(dialog, *request);
      // DWLP_USER holds 1 when Cancel is offered and 0 otherwise; WM_COMMAND reads it back.
      SetWindowLongPtrW(dialog, DWLP_USER, request->offerCancel ? 1 : 0);
      // Enter answers OK at once; the list is read with the mouse or by tabbing into it.
      SetFocus(GetDlgItem(dialog, IDOK));
      // FALSE tells the dialog manager the focus was set here and it must not move it to the first
      // control.
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const bool offersCancel = GetWindowLongPtrW(dialog, DWLP_USER) != 0;
      if (id == IDOK)
        EndDialog(dialog, kResultOk);
      else if (id == IDCANCEL)
        EndDialog(dialog, offersCancel ? kResultCancel : kResultOk);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

Answer RunListDialog(const ListDialogRequest& request) {
  const std::vector<std::uint16_t> memory = BuildDialogTemplate(ListTemplate(request), false);
  const INT_PTR result = DialogBoxIndirectParamW(
      GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(memory.data()),
      GetActiveWindow(), &ListProc, reinterpret_cast<LPARAM>(&request));
  // Only a cancel result with Cancel offered becomes Answer::Cancel; every other result gives
  // Answer::Ok.
  return result == kResultCancel && request.offerCancel ? Answer::Cancel : Answer::Ok;
}

}  // namespace qelvo::ui
