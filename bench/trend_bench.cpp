// The live monitor with the trend window open and every tick recorded to a file, on the Qt
// dialogs (offscreen platform) against the simulated controller at 19200 baud: the tick period
// and lateness, the user-interface thread's work per tick, and how long drawing the trend takes
// after each tick.
//
//   trend_bench [--ticks N]    (default 300 ticks, one minute)
//
// The trend draws four lines for the given ticks, then every line the monitor table offers for
// a further 50 ticks.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/monitor_rig.h"
#include "monitor/monitor_page.h"
#include "monitor/tick_feed.h"
#include "monitor/trend_and_recording.h"
#include "monitor/trend_history.h"
#include "monitor/trend_window_controls.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_dialog.h"

namespace {

using namespace qelvo::bench;
using namespace std::chrono_literals;

constexpr int kDefaultTicks = 300;
constexpr int kFewLines = 4;
constexpr int kAllLinesTicks = 50;
// Each Turn runs the loop for this long, so the tick count is polled about ten times per expected
// 200 ms tick.
constexpr int kTurnMillis = 20;

// One turn of the event loop: runs whatever arrives for a while.
void Turn() {
  QEventLoop loop;
  // The timer belongs to the local loop and quits only that nested loop; meanwhile the feed's and
  // the backend's queued work runs.
  QTimer::singleShot(kTurnMillis, &loop, &QEventLoop::quit);
  loop.exec();
}

// Counts the lines that getline splits off, a last line without a newline included; a file that
// cannot be opened gives 0.
std::size_t LinesIn(const std::string& path) {
  std::ifstream file(path);
  std::size_t lines = 0;
  for (std::string line; std::getline(file, line);)
    ++lines;
  return lines;
}

// Ticks the first count boxes and clears the rest: a count of 4 leaves boxes 0 to 3 checked.
void CheckBoxes(qelvo::ui::Dialog& trend, int count) {
  for (int box = 0; box < qelvo::monitor::kItemBoxes; ++box)
    trend.SetChecked(qelvo::monitor::ItemBoxId(box), box < count);
}

// Draw times for one stage of the run. lines is set only for the all-lines stage; the few-lines
// figures print kFewLines instead.
struct Phase {
  std::vector<double> drawMillis;  // the trend's repaint after each tick
  std::size_t lines = 0;
};

int Run(int ticks) {
  MonitorLine line;
  if (!line.Start())
    return 1;

  qelvo::ui::QtBackend qt;
  // The dialogs are created through this wrapper, so every UI task lands in taskMillis and the
  // after-task hook below runs after each one.
  TimedBackend backend(qt);
  qelvo::ui::DialogTemplate mainTemplate;
  mainTemplate.id = 102;
  mainTemplate.width = 498;
  mainTemplate.height = 409;
  mainTemplate.caption = u"Qelvo User App";
  mainTemplate.style = qelvo::ui::WindowStyle::TopLevel;
  qelvo::ui::DialogEvents mainEvents;
  auto mainWindow = backend.CreateDialog(mainTemplate, mainEvents, nullptr, std::nullopt);
  mainWindow->Show();

  const bool imageValid = true;
  qelvo::monitor::TickFeed feed;
  qelvo::monitor::CMonitor1Dlg page(
      qelvo::monitor::MonitorContext{backend, line.link, *line.tables, imageValid, &feed});
  page.CreateWindow(backend, *mainWindow, {91, 62, 400, 300});
  // The lambda captures mainWindow by reference, so the tools get the main window's current
  // pointer each time they ask for it.
  qelvo::monitor::TrendAndRecording tools(backend, *line.tables, feed,
                                          [&mainWindow] { return mainWindow.get(); });

  // The process id in the name keeps runs that overlap from writing the same file; the file is
  // removed once its lines are counted.
  const std::string csv =
      (std::filesystem::temp_directory_path() /
       ("qelvo-trend-bench-" + std::to_string(QCoreApplication::applicationPid()) + ".csv"))
          .string();

  std::printf("trend: %d ticks with the trend window open (%d lines) and recording to %s\n", ticks,
              kFewLines, csv.c_str());
  // CPU and wall time are taken before the page is shown, so they include opening the trend and
  // starting the recording.
  const double cpuBefore = CpuSeconds();
  const auto shownAt = Clock::now();
  page.Show();
  if (!tools.OpenTrend() || !tools.StartRecording(csv).ok) {
    std::fprintf(stderr, "the trend window or the recording did not start\n");
    return 1;
  }
  // The cast holds because every dialog here comes from the Qt backend; the raw widget lets the
  // hook repaint it directly.
  auto* trend = static_cast<qelvo::ui::QtDialog*>(tools.trendWindow());
  QWidget* trendWidget = trend->ControlWidget(qelvo::monitor::kTrendControlId);
  CheckBoxes(*trend, kFewLines);

  Phase* phase = nullptr;
  // After each UI task, the trend widget is repainted synchronously and timed. repaint() draws at
  // once, where update() would only schedule a later draw. Nothing is measured between phases or
  // while the widget is hidden.
  backend.SetAfterTask([&] {
    if (phase == nullptr || !trendWidget->isVisible())
      return;
    QElapsedTimer timer;
    timer.start();
    trendWidget->repaint();
    phase->drawMillis.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  });

  Phase few;
  phase = &few;
  while (line.log.Count() < static_cast<std::size_t>(ticks))
    Turn();
  const auto wall = Clock::now() - shownAt;
  const double cpu = CpuSeconds() - cpuBefore;
  // Marks where the first phase's task times end in taskMillis, so the two phases can be split
  // afterwards.
  const std::size_t fewTasks = backend.taskMillis().size();

  Phase all;
  CheckBoxes(*trend, qelvo::monitor::kItemBoxes);
  // The line count is taken from the table's trend items, not from the number of boxes.
  all.lines = qelvo::monitor::TrendItems(*line.tables).size();
  phase = &all;
  const std::size_t allStart = line.log.Count();
  while (line.log.Count() < allStart + kAllLinesTicks)
    Turn();
  // One more turn lets the last counted tick's UI task and repaint still be recorded under the
  // all-lines phase.
  Turn();
  phase = nullptr;
  page.Hide();
  // Lets the events queued by hiding the page run before the recorded file is read.
  Turn();
  const std::size_t rows = LinesIn(csv);
  std::filesystem::remove(csv);

  // Tick period and lateness cover both phases, while the CPU share covers only the few-lines
  // phase.
  const TickFigures figures = TickFiguresOf(line.log.Starts(), shownAt);
  // The task times split at fewTasks; the long casts serve the iterator arithmetic.
  const std::vector<double> tasks(backend.taskMillis().begin(),
                                  backend.taskMillis().begin() + static_cast<long>(fewTasks));
  const std::vector<double> allTasks(backend.taskMillis().begin() + static_cast<long>(fewTasks),
                                     backend.taskMillis().end());
  std::printf("ticks %zu, skipped %ld, ticks shown %zu, rows recorded %zu (with the header)\n",
              figures.ticks, figures.skipped, backend.taskMillis().size(), rows);
  PrintFigure("mean tick period", figures.meanPeriod, "ms", "200 +/- 0.5 ms");
  PrintFigure("99th-percentile lateness", Percentile(figures.lateness, 0.99), "ms", "< 5 ms");
  // A percentile of 1.0 gives the longest value.
  PrintFigure("longest lateness", Percentile(figures.lateness, 1.0), "ms", "-");
  PrintFigure("CPU while monitoring", 100.0 * cpu / std::chrono::duration<double>(wall).count(),
              "%", "-");
  std::printf("with %d lines (the UI task: the page's texts, the trend's data, the CSV row):\n",
              kFewLines);
  PrintFigure("  UI task per tick, mean", Mean(tasks), "ms", "-");
  PrintFigure("  UI task per tick, longest", Percentile(tasks, 1.0), "ms", "-");
  PrintFigure("  drawing the trend per tick, mean", Mean(few.drawMillis), "ms", "< 2 ms");
  PrintFigure("  drawing the trend per tick, 99th percentile", Percentile(few.drawMillis, 0.99),
              "ms", "< 2 ms");
  std::printf("with all %zu lines the table offers:\n", all.lines);
  PrintFigure("  UI task per tick, mean", Mean(allTasks), "ms", "-");
  PrintFigure("  drawing the trend per tick, mean", Mean(all.drawMillis), "ms", "< 2 ms");
  PrintFigure("  drawing the trend per tick, 99th percentile", Percentile(all.drawMillis, 0.99),
              "ms", "< 2 ms");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = TicksFromArguments(argc, argv, kDefaultTicks);
  // A tick count of 0 means the arguments could not be used, and the run exits with 2.
  if (ticks == 0)
    return 2;
  // Set before QApplication is built, since the platform is chosen then; a platform already set in
  // the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Only the program name is passed on, so Qt never sees the bench's own --ticks arguments. qtArgc
  // lives as long as the application, which holds on to it.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  return Run(ticks);
}
