// Pictures of the main window with each page, its menu open, a comparison list and the trend
// window, on Qt's offscreen platform against the simulated controller (as `--simulate` runs
// it), for the README. They land in the build folder's screenshots/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QString>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/main_window_menu.h"
#include "app/options.h"
#include "app/pages/standard_page_factory.h"
#include "app/window_program.h"
#include "e2e/editable_rows.h"
#include "monitor/trend_window_controls.h"
#include "pages/item_codec.h"
#include "support/simulated_port.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_dialog.h"

namespace qelvo::app {
namespace {

// Lets the window draw and the monitor tick a few times.
void Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The main window alone on Qt, without the motor warning, for a program started with these
// options; a posted task then drives it.
struct QtWindow {
  explicit QtWindow(const Options& options) : started(WindowProgram::Start(options)) {
    if (!started.program)
      return;
    pages = std::make_unique<StandardPageFactory>(backend, started.program->state());
    window = std::make_unique<CQelvoUserAppDlg>(backend, started.program->state(),
                                                started.program->connection(), *pages);
  }

  WindowProgram::Started started;
  ui::QtBackend backend;
  std::unique_ptr<StandardPageFactory> pages;
  std::unique_ptr<CQelvoUserAppDlg> window;
};

TEST(Screenshots, MainWindowWithEachPage) {
  const std::filesystem::path dir = QELVO_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);

  Options options;
  options.simulate = "";
  QtWindow qt(options);
  ASSERT_TRUE(qt.window) << qt.started.error;
  ui::QtBackend& backend = qt.backend;
  CQelvoUserAppDlg& window = *qt.window;

  const struct {
    int button;
    const char* file;
  } kShots[] = {{kVehicleButtonId, "main_window_vehicle.png"},
                {kControlButtonId, "main_window_control.png"},
                {kMotorButtonId, "main_window_motor.png"},
                {kMonitorButtonId, "main_window_monitor.png"},
                {kComButtonId, "main_window_com.png"}};
  std::vector<std::filesystem::path> saved;
  backend.Post([&] {
    for (const auto& shot : kShots) {
      window.OnCommandButton(shot.button);
      Settle(shot.button == kMonitorButtonId ? 1200 : 200);
      const auto path = dir / shot.file;
      if (ui::QtBackend::SavePicture(*window.window(), QString::fromStdString(path.string())))
        saved.push_back(path);
    }
    window.window()->EndModal(ui::kResultCancel);
  });
  window.DoModal();

  ASSERT_EQ(saved.size(), std::size(kShots));
  for (const auto& path : saved) {
    const QImage picture(QString::fromStdString(path.string()));
    EXPECT_FALSE(picture.isNull()) << path;
    EXPECT_GT(picture.width(), 400) << path;
  }
}

bool Save(const QPixmap& picture, const std::filesystem::path& path) {
  return picture.save(QString::fromStdString(path.string()), "PNG");
}

// The window with its File menu open: a menu is a window of its own, drawn over the picture
// of the main window where it stands.
QPixmap WindowWithOpenMenu(const ui::QtDialog& window) {
  QMenuBar* bar = window.MenuBar();
  QAction* file = bar->actions().at(0);
  file->menu()->popup(bar->mapToGlobal(bar->actionGeometry(file).bottomLeft()));
  Settle(200);
  QPixmap picture = window.Widget()->grab();
  QPainter painter(&picture);
  painter.drawPixmap(window.Widget()->mapFromGlobal(file->menu()->pos()), file->menu()->grab());
  painter.end();
  file->menu()->hide();
  return picture;
}

// Two settings of the Control page changed and not yet written.
void ChangeTwoControlSettings(CQelvoUserAppDlg& window, RunState& state) {
  window.OnCommandButton(kMotorButtonId);
  const auto rows = e2e::EditableRows(state.tables, pages::PageKind::Control);
  for (std::size_t i = 0; i < 2 && i < rows.size(); ++i) {
    const auto& row = rows[i];
    const std::int32_t now = pages::ReadItemNumber(state.image, row.item);
    pages::StoreItemNumber(state.image, row.item, now == row.low ? row.high : row.low);
  }
  window.OnCommandButton(kControlButtonId);
}

TEST(Screenshots, MenuAndComparisonList) {
  const std::filesystem::path dir = QELVO_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);
  Options options;
  options.simulate = "";
  const WindowProgram::Started started = WindowProgram::Start(options);
  ASSERT_TRUE(started.program) << started.error;
  WindowProgram& program = *started.program;
  ui::QtBackend backend;
  StandardPageFactory pages(backend, program.state());
  CQelvoUserAppDlg window(backend, program.state(), program.connection(), pages);

  std::vector<std::filesystem::path> saved;
  backend.Post([&] {
    auto& qt = static_cast<ui::QtDialog&>(*window.window());
    Settle(200);
    if (Save(WindowWithOpenMenu(qt), dir / "main_window_menu.png"))
      saved.push_back(dir / "main_window_menu.png");

    ChangeTwoControlSettings(window, program.state());
    // The list waits for the controller's block; it is taken once it shows.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (list == nullptr || list->findChild<QTableWidget*>() == nullptr)
        return;
      poll.stop();
      Settle(100);
      if (Save(list->grab(), dir / "comparison_list.png"))
        saved.push_back(dir / "comparison_list.png");
      list->accept();
    });
    poll.start(50);
    qt.MenuAction(kCompareWithControllerCommand)->trigger();
    window.window()->EndModal(ui::kResultCancel);
  });
  window.DoModal();

  ASSERT_EQ(saved.size(), 2u);
  for (const auto& path : saved)
    EXPECT_FALSE(QImage(QString::fromStdString(path.string())).isNull()) << path;
}

TEST(Screenshots, TrendWindow) {
  const std::filesystem::path dir = QELVO_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);

  // The test's own controller, paced as `--simulate` paces it, whose faults it can change.
  test_support::SimulatedPort port(/*paced=*/true);
  Options options;
  options.ports = {port.path()};
  QtWindow qt(options);
  ASSERT_TRUE(qt.window) << qt.started.error;
  CQelvoUserAppDlg& window = *qt.window;

  const std::filesystem::path path = dir / "trend_window.png";
  bool saved = false;
  qt.backend.Post([&] {
    window.OnCommandButton(kMonitorButtonId);
    window.OnMenuCommand(kTrendCommand);
    ui::Dialog* trend = window.trendAndRecording().trendWindow();
    if (trend == nullptr) {
      window.window()->EndModal(ui::kResultCancel);
      return;
    }
    for (int box = 0; box < monitor::kItemBoxes; ++box) {
      const std::u16string caption = trend->Text(monitor::ItemBoxId(box));
      if (caption == u"Motor Speed" || caption == u"Battery Voltage")
        trend->SetChecked(monitor::ItemBoxId(box), true);
    }
    // Two faults come and go, so that the marks show.
    Settle(7000);
    port.controller().PinFaultWord(0x0004);
    Settle(3000);
    port.controller().PinFaultWord(0x0044);
    Settle(2000);
    port.controller().PinFaultWord(0);
    Settle(6000);
    saved = ui::QtBackend::SavePicture(*trend, QString::fromStdString(path.string()));
    window.window()->EndModal(ui::kResultCancel);
  });
  window.DoModal();

  ASSERT_TRUE(saved);
  const QImage picture(QString::fromStdString(path.string()));
  EXPECT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), 400);
}

}  // namespace
}  // namespace qelvo::app

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
