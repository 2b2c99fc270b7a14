/*
 * Builds and runs a modal list dialog over ModalOwner(): a wrapping plain-text message above a
 * read-only table of the request's rows, then an OK or OK and Cancel button box. The dialog is the
 * parent of every widget made here, so they all go when it leaves scope on return.
 */
#include "ui/qt/list_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/qt/modal_owner.h"
#include "ui/qt/qt_text.h"

namespace qelvo::ui {

namespace {

// Room for a few dozen rows of four columns before the table scrolls.
constexpr int kDialogWidth = 720;
constexpr int kDialogHeight = 420;

QTableWidget* MakeTable(const ListDialogRequest& request, QWidget* parent) {
  const int columnCount = static_cast<int>(request.columns.size());
  // The row count follows request.rows and the column count request.columns; a row shorter than
  // the columns leaves its last cells empty, and the bound on the inner loop drops any extra texts
  // of a longer row.
  auto* table = new QTableWidget(static_cast<int>(request.rows.size()), columnCount, parent);
  QStringList headings;
  for (const std::u16string& column : request.columns)
    headings << ToQString(column);
  table->setHorizontalHeaderLabels(headings);
  for (int row = 0; row < table->rowCount(); ++row) {
    const auto& texts = request.rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < columnCount && column < static_cast<int>(texts.size()); ++column)
      table->setItem(row, column,
                     new QTableWidgetItem(ToQString(texts[static_cast<std::size_t>(column)])));
  }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  // Fits every column to its text before the stretch below, so the columns other than the second
  // keep these fitted widths.
  table->resizeColumnsToContents();
  // The second column (the setting's caption) takes the room the others leave.
  if (columnCount > 1)
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  return table;
}

}  // namespace

Answer RunListDialog(const ListDialogRequest& request) {
  QDialog dialog(ModalOwner());
  dialog.setWindowTitle(ToQString(request.title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* message = new QLabel(ToQString(request.message), &dialog);
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  layout->addWidget(message);
  layout->addWidget(MakeTable(request, &dialog));
  auto* buttons = new QDialogButtonBox(
      request.offerCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok,
      &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Enter answers OK at once; the table is read with the mouse or by tabbing into it.
  buttons->button(QDialogButtonBox::Ok)->setFocus();
  dialog.resize(kDialogWidth, kDialogHeight);
  if (dialog.exec() == QDialog::Accepted)
    return Answer::Ok;
  // Rejecting by Esc, the close box or Cancel counts as Cancel only when Cancel is offered; with
  // OK alone every way out counts as OK.
  return request.offerCancel ? Answer::Cancel : Answer::Ok;
}

}  // namespace qelvo::ui
