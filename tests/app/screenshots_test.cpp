// Pictures of the main window with each page, on Qt's offscreen platform against the
// simulated controller (as `--simulate` runs it), for the README. They land in the build
// folder's screenshots/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <filesystem>

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "app/options.h"
#include "app/pages/standard_page_factory.h"
#include "app/window_program.h"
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

TEST(Screenshots, MainWindowWithEachPage) {
  const std::filesystem::path dir = QELVO_SCREENSHOT_DIR;
  std::filesystem::create_directories(dir);

  Options options;
  options.simulate = "";
  const WindowProgram::Started started = WindowProgram::Start(options);
  ASSERT_TRUE(started.program) << started.error;
  WindowProgram& program = *started.program;

  // The main window alone, without the motor warning, driven by the posted task below.
  ui::QtBackend backend;
  StandardPageFactory pages(backend, program.state());
  CQelvoUserAppDlg window(backend, program.state(), program.connection(), pages);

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

}  // namespace
}  // namespace qelvo::app

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
