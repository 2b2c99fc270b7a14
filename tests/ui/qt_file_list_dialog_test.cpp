// The file dialog and the list dialog: what they show, and the answer they give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ui/qt/qt_text.h"
#include "ui/qt_fixture.h"

namespace qelvo::ui {
namespace {

// Runs `act` on the modal dialog of type T once it is shown.
template <class T>
void WhenShown(std::function<void(T&)> act) {
  // A zero timer fires once events are processed, which happens inside the modal loop of the
  // backend call made after WhenShown returns. That is why each test calls WhenShown before
  // AskFilePath or ShowList.
  QTimer::singleShot(0, [act] {
    // activeModalWidget is the dialog the backend is running; a null cast means a dialog of
    // another kind, or none, is up.
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no dialog of the expected kind is shown";
      return;
    }
    act(*dialog);
  });
}

// The folder comes from the caller's temporary directory, and fileName is the name the dialog is
// expected to propose.
FileDialogRequest SaveRequest(const QString& folder) {
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = u"Save Settings to File";
  request.filters = {{u"Settings files", {u"*.qbk"}}, {u"All files", {u"*"}}};
  request.folder = ToU16String(folder);
  request.fileName = u"AQV48S01-23110042-20261210-114500.qbk";
  request.defaultSuffix = u"qbk";
  return request;
}

TEST(QtFileDialogTest, ProposesTheNameAndAddsTheSuffixToANameTypedWithout) {
  QtBackend backend;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString proposed;
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QString("Save Settings to File"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), QStringList({"Settings files (*.qbk)", "All files (*)"}));
    // The proposed name is read from the first selected file before the selection is changed to
    // "typed".
    proposed = QFileInfo(dialog.selectedFiles().value(0)).fileName();
    dialog.selectFile(QStringLiteral("typed"));
    static_cast<QDialog&>(dialog).accept();
  });
  const auto chosen = backend.AskFilePath(SaveRequest(dir.path()));
  EXPECT_EQ(proposed, QString("AQV48S01-23110042-20261210-114500.qbk"));
  ASSERT_TRUE(chosen.has_value());
  // Accepting "typed" yields a full path in native separators, with the request's default suffix
  // qbk added.
  EXPECT_EQ(QString::fromStdU16String(*chosen),
            QDir::toNativeSeparators(QDir(dir.path()).filePath("typed.qbk")));
}

TEST(QtFileDialogTest, GivingUpChoosesNothing) {
  QtBackend backend;
  QTemporaryDir dir;
  WhenShown<QFileDialog>([](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    static_cast<QDialog&>(dialog).reject();
  });
  // The request keeps the save filters and folder; only the kind changes, which gives an open
  // dialog for an existing file.
  FileDialogRequest open = SaveRequest(dir.path());
  open.kind = FileDialogKind::Open;
  EXPECT_EQ(backend.AskFilePath(open), std::nullopt);
}

ListDialogRequest Changes(bool offerCancel) {
  ListDialogRequest list;
  list.title = u"Compare with File";
  list.message = u"2 settings differ between the program and a.qbk.";
  list.columns = {u"Page", u"Setting", u"Now", u"In the file"};
  // The rows hold non-ASCII text and markup, so the cells can be checked to show them literally.
  list.rows = {{u"Control", u"Max Speed", u"6000", u"5000"},
               {u"Vehicle", u"最大电流", u"100", u"<b>80</b>"}};
  list.offerCancel = offerCancel;
  return list;
}

struct SeenList {
  QString title;
  QString message;
  QStringList headings;
  QStringList cells;
  QDialogButtonBox::StandardButtons buttons;
  bool editable = true;
};

// Look reads what the user sees: the first label's text, every heading, the cells row by row,
// whether the table can be edited, and the standard buttons. A missing widget leaves its default,
// so editable stays true when there is no table.
SeenList Look(QDialog& dialog) {
  SeenList seen;
  seen.title = dialog.windowTitle();
  const auto* label = dialog.findChild<QLabel*>();
  if (label)
    seen.message = label->text();
  const auto* table = dialog.findChild<QTableWidget*>();
  if (table) {
    for (int c = 0; c < table->columnCount(); ++c)
      seen.headings << table->horizontalHeaderItem(c)->text();
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < table->columnCount(); ++c)
        seen.cells << table->item(r, c)->text();
    seen.editable = table->editTriggers() != QAbstractItemView::NoEditTriggers;
  }
  if (const auto* box = dialog.findChild<QDialogButtonBox*>())
    seen.buttons = box->standardButtons();
  return seen;
}

TEST(QtListDialogTest, ShowsTheMessageAndTheRowsAsTheyStand) {
  QtBackend backend;
  SeenList seen;
  WhenShown<QDialog>([&](QDialog& dialog) {
    seen = Look(dialog);
    // Pressing OK closes the list, which lets ShowList return.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(backend.ShowList(Changes(false)), Answer::Ok);
  EXPECT_EQ(seen.title, QString("Compare with File"));
  EXPECT_EQ(seen.message, QString("2 settings differ between the program and a.qbk."));
  EXPECT_EQ(seen.headings, QStringList({"Page", "Setting", "Now", "In the file"}));
  EXPECT_EQ(seen.cells, QStringList({"Control", "Max Speed", "6000", "5000", "Vehicle",
                                     QString::fromUtf8("最大电流"), "100", "<b>80</b>"}));
  EXPECT_EQ(seen.buttons, QDialogButtonBox::Ok);
  EXPECT_FALSE(seen.editable);
}

TEST(QtListDialogTest, AnswersWithTheButtonPressedOrGivesUp) {
  // Escape answers Cancel when Cancel is offered, and Ok when only OK is there.
  const struct {
    bool offerCancel;
    std::optional<QDialogButtonBox::StandardButton> press;  // none: Esc
    Answer answer;
  } cases[] = {
      {true, QDialogButtonBox::Ok, Answer::Ok},
      {true, QDialogButtonBox::Cancel, Answer::Cancel},
      {true, std::nullopt, Answer::Cancel},
      {false, std::nullopt, Answer::Ok},
  };
  // One backend serves all the cases, and each iteration queues its own WhenShown before calling
  // ShowList.
  QtBackend backend;
  for (const auto& c : cases) {
    // The lambda captures c by reference. It runs inside the ShowList call below, while c is still
    // alive.
    WhenShown<QDialog>([&](QDialog& dialog) {
      EXPECT_EQ(Look(dialog).buttons,
                c.offerCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                              : QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
      if (c.press)
        dialog.findChild<QDialogButtonBox*>()->button(*c.press)->click();
      else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(backend.ShowList(Changes(c.offerCancel)), c.answer);
  }
}

}  // namespace
}  // namespace qelvo::ui
