// The main window on Qt against the simulated controller: its menu bar's texts, shortcuts and
// enabled states, and a shortcut reaching the window's command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/options.h"
#include "app/pages/standard_page_factory.h"
#include "app/window_program.h"
#include "ui/item_slots.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_dialog.h"

namespace qelvo::app {
namespace {

// "File: Open Settings File... [Ctrl+O], ..., --, Quit"
QStringList MenuLines(const QMenuBar& bar) {
  QStringList lines;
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
  options.simulate = "";
  const WindowProgram::Started started = WindowProgram::Start(options);
  ASSERT_TRUE(started.program) << started.error;
  ui::QtBackend backend;
  StandardPageFactory pages(backend, started.program->state());
  CQelvoUserAppDlg window(backend, started.program->state(), started.program->connection(), pages);

  QStringList lines, afterStart, onMonitor;
  QString dialogTitle;
  backend.Post([&] {
    auto& qt = static_cast<ui::QtDialog&>(*window.window());
    const QMenuBar* bar = qt.MenuBar();
    if (bar == nullptr) {
      ADD_FAILURE() << "the main window has no menu bar";
      window.window()->EndModal(ui::kResultCancel);
      return;
    }
    lines = MenuLines(*bar);
    afterStart = EnabledItems(*bar);
    window.OnCommandButton(kMonitorButtonId);
    onMonitor = EnabledItems(*bar);
    window.OnCommandButton(kVehicleButtonId);

    // Ctrl+S opens the save dialog, even with the focus in an edit of a page.
    QApplication::setActiveWindow(qt.Widget());
    EXPECT_TRUE(QTest::qWaitForWindowActive(qt.Widget()));
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        dialogTitle = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
      }
    });
    const auto* vehicle = static_cast<const ui::QtDialog*>(window.page(kVehiclePage)->window());
    QWidget* edit = vehicle->ControlWidget(ui::SlotEditId(0));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    window.window()->EndModal(ui::kResultCancel);
  });
  window.DoModal();

  EXPECT_EQ(lines, QStringList({
                       "File: Open Settings File... [Ctrl+O], Save Settings to File... [Ctrl+S], "
                       "Compare with File..., Compare with Controller, --, Quit",
                       "Monitor: Trend..., Record to File..., Stop Recording",
                       "Help: About Qelvo User App",
                   }));
  EXPECT_EQ(afterStart, QStringList({"Open Settings File...", "Save Settings to File...",
                                     "Compare with File...", "Compare with Controller", "Quit",
                                     "About Qelvo User App"}));
  EXPECT_EQ(onMonitor, QStringList({"Open Settings File...", "Save Settings to File...",
                                    "Compare with File...", "Quit", "Trend...", "Record to File...",
                                    "About Qelvo User App"}));
  EXPECT_EQ(dialogTitle, QString("Save Settings to File"));
}

}  // namespace
}  // namespace qelvo::app
