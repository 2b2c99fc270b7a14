// The main window on Qt against the simulated controller: its menu bar's texts, shortcuts and
// enabled states, a shortcut reaching the window's command, and the Monitor menu's trend
// window and recording.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/main_window_menu.h"
#include "app/options.h"
#include "app/pages/standard_page_factory.h"
#include "app/window_program.h"
#include "monitor/trend_window_controls.h"
#include "ui/item_slots.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/trend_widget.h"

namespace qelvo::app {
namespace {

// "File: Open Settings File... [Ctrl+O], ..., --, Quit"
QStringList MenuLines(const QMenuBar& bar) {
  QStringList lines;
  // Each top-level action of the bar carries a menu, and the items are that menu's actions.
  for (const QAction* menu : bar.actions()) {
    QStringList items;
    for (const QAction* item : menu->menu()->actions()) {
      if (item->isSeparator()) {
        items << QStringLiteral("--");
        continue;
      }
      QString text = item->text();
      if (!item->shortcut().isEmpty())
        text += " [" + item->shortcut().toString(QKeySequence::PortableText) + "]";
      items << text;
    }
    lines << menu->text() + ": " + items.join(", ");
  }
  return lines;
}

// This collects the texts of enabled non-separator items across all menus, in bar order.
QStringList EnabledItems(const QMenuBar& bar) {
  QStringList enabled;
  for (const QAction* menu : bar.actions())
    for (const QAction* item : menu->menu()->actions())
      if (!item->isSeparator() && item->isEnabled())
        enabled << item->text();
  return enabled;
}

TEST(MainWindowQt, MenuBarTextsShortcutsAndEnabledStates) {
  Options options;
  // An empty simulate string selects the simulated controller with its default identity, as a bare
  // --simulate does.
  options.simulate = "";
  const WindowProgram::Started started = WindowProgram::Start(options);
  ASSERT_TRUE(started.program) << started.error;
  ui::QtBackend backend;
  StandardPageFactory pages(backend, started.program->state());
  CQelvoUserAppDlg window(backend, started.program->state(), started.program->connection(), pages);

  QStringList lines, afterStart, onMonitor;
  QString dialogTitle;
  // The posted task runs while DoModal below is in its loop. The values it fills in are checked
  // only after DoModal returns.
  backend.Post([&] {
    auto& qt = static_cast<ui::QtDialog&>(*window.window());
    const QMenuBar* bar = qt.MenuBar();
    // Without a bar, the test ends the modal loop so DoModal returns instead of waiting for ever.
    if (bar == nullptr) {
      ADD_FAILURE() << "the main window has no menu bar";
      window.window()->EndModal(ui::kResultCancel);
      return;
    }
    lines = MenuLines(*bar);
    afterStart = EnabledItems(*bar);
    // The command is called directly rather than through a button click, and the enabled items are
    // read on the Monitor page.
    window.OnCommandButton(kMonitorButtonId);
    onMonitor = EnabledItems(*bar);
    // Going back to Vehicle gives the page whose edit receives focus for the Ctrl+S check.
    window.OnCommandButton(kVehicleButtonId);

    // Ctrl+S opens the save dialog, even with the focus in an edit of a page.
    QApplication::setActiveWindow(qt.Widget());
    EXPECT_TRUE(QTest::qWaitForWindowActive(qt.Widget()));
    // This zero timer is queued before the key click. The file dialog opened by Ctrl+S runs its
    // own modal loop, where the timer fires, reads the title and rejects the dialog so keyClick
    // can return.
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        dialogTitle = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
      }
    });
    const auto* vehicle = static_cast<const ui::QtDialog*>(window.page(kVehiclePage)->window());
    // SlotEditId(0) names the first edit slot of the Vehicle page's window.
    QWidget* edit = vehicle->ControlWidget(ui::SlotEditId(0));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    window.window()->EndModal(ui::kResultCancel);
  });
  window.DoModal();

  // Shortcuts appear only on Open and Save. The separator sits before Quit.
  EXPECT_EQ(lines, QStringList({
                       "File: Open Settings File... [Ctrl+O], Save Settings to File... [Ctrl+S], "
                       "Compare with File..., Compare with Controller, --, Quit",
                       "Monitor: Trend..., Record to File..., Stop Recording",
                       "Help: About Qelvo User App",
                   }));
  EXPECT_EQ(afterStart, QStringList({"Open Settings File...", "Save Settings to File...",
                                     "Compare with File...", "Compare with Controller", "Quit",
                                     "About Qelvo User App"}));
  // On Monitor, Compare with Controller drops out while Trend and Record to File become enabled.
  EXPECT_EQ(onMonitor, QStringList({"Open Settings File...", "Save Settings to File...",
                                    "Compare with File...", "Quit", "Trend...", "Record to File...",
                                    "About Qelvo User App"}));
  // The title stays empty if no file dialog opened, so this fails when Ctrl+S did not reach the
  // command.
  EXPECT_EQ(dialogTitle, QString("Save Settings to File"));
}

// Accepts the file dialog about to open with `path` chosen, as soon as it is shown.
void ChooseInTheNextFileDialog(const QString& path) {
  // This reschedules itself with another zero timer until a QFileDialog is the active modal
  // widget, then selects the path and accepts. It is called just before the trigger that opens the
  // dialog.
  QTimer::singleShot(0, [path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ChooseInTheNextFileDialog(path);
      return;
    }
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
  });
}

// This counts '\n' bytes and returns 0 for a file that cannot be opened, so a wait on a file not
// yet written keeps polling.
int LineCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  return static_cast<int>(file.readAll().count('\n'));
}

TEST(MainWindowQt, MonitorMenuOpensTheTrendAndFollowsTheRecording) {
  Options options;
  options.simulate = "";
  const WindowProgram::Started started = WindowProgram::Start(options);
  ASSERT_TRUE(started.program) << started.error;
  ui::QtBackend backend;
  StandardPageFactory pages(backend, started.program->state());
  CQelvoUserAppDlg window(backend, started.program->state(), started.program->connection(), pages);
  // The temporary folder and the CSV inside it are removed when dir goes out of scope.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString csv = dir.filePath("ticks.csv");

  QStringList recording, stopped, afterLeaving;
  bool trendIsAWindowOfItsOwn = false, trendFed = false, rowsArrived = false;
  backend.Post([&] {
    auto& qt = static_cast<ui::QtDialog&>(*window.window());
    // Monitor is entered first because Record to File and Trend are enabled only there.
    window.OnCommandButton(kMonitorButtonId);
    ChooseInTheNextFileDialog(csv);
    // Triggering the action opens the file dialog, which the queued timer accepts with csv.
    qt.MenuAction(kRecordToFileCommand)->trigger();
    recording = EnabledItems(*qt.MenuBar());

    qt.MenuAction(kTrendCommand)->trigger();
    // If no trend window opened, trendWindow() is null and both trend flags stay false, failing
    // their expectations.
    if (const auto* trend =
            static_cast<const ui::QtDialog*>(window.trendAndRecording().trendWindow())) {
      const QWidget* widget = trend->Widget();
      // The trend must be a separate top-level window, visible, parented to the main window's
      // widget and fixed in size (minimum equal to maximum).
      trendIsAWindowOfItsOwn = widget->isWindow() && widget->isVisible() &&
                               widget->parentWidget() == qt.Widget() &&
                               widget->minimumSize() == widget->maximumSize();
      const auto* plot =
          dynamic_cast<const ui::TrendWidget*>(trend->ControlWidget(monitor::kTrendControlId));
      // qWaitFor keeps processing events until the condition holds or its timeout passes. The plot
      // counts as fed once it has a line and at least 3 samples.
      trendFed = plot != nullptr && QTest::qWaitFor([&] {
                   return !plot->Plot().lines.empty() && plot->Plot().sampleCount >= 3;
                 });
    }
    // While recording, rows go to csv plus ".tmp". The checks after DoModal expect that file gone
    // and csv itself holding at least 4 lines once recording stops.
    rowsArrived = QTest::qWaitFor([&] { return LineCount(csv + ".tmp") >= 4; });
    qt.MenuAction(kStopRecordingCommand)->trigger();
    stopped = EnabledItems(*qt.MenuBar());
    // Leaving Monitor must disable Trend and Stop Recording, as checked below.
    window.OnCommandButton(kVehicleButtonId);
    afterLeaving = EnabledItems(*qt.MenuBar());
    window.window()->EndModal(ui::kResultCancel);
  });
  window.DoModal();

  EXPECT_EQ(recording, QStringList({"Open Settings File...", "Save Settings to File...",
                                    "Compare with File...", "Quit", "Trend...", "Stop Recording",
                                    "About Qelvo User App"}));
  EXPECT_TRUE(trendIsAWindowOfItsOwn);
  EXPECT_TRUE(trendFed);
  EXPECT_TRUE(rowsArrived);
  EXPECT_EQ(stopped, QStringList({"Open Settings File...", "Save Settings to File...",
                                  "Compare with File...", "Quit", "Trend...", "Record to File...",
                                  "About Qelvo User App"}));
  EXPECT_FALSE(afterLeaving.contains("Trend...") || afterLeaving.contains("Stop Recording"));
  EXPECT_GE(LineCount(csv), 4);
  EXPECT_FALSE(QFile::exists(csv + ".tmp"));
}

}  // namespace
}  // namespace qelvo::app
