// Pictures of the main window with each page and of the trend window, on Qt's offscreen
// platform against the simulated controller (as `--simulate` runs it), for the README. They land
// in the build folder's screenshots/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/options.h"
#include "app/pages/standard_page_factory.h"
#include "app/window_program.h"
#include "monitor/trend_window_controls.h"
#include "support/simulated_port.h"
#include "ui/qt/qt_backend.h"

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
    ui::Dialog* trend = nullptr;
    if (window.trendAndRecording().OpenTrend())
      trend = window.trendAndRecording().trendWindow();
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
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
