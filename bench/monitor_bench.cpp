// The live monitor against the simulated controller at 19200 baud over a pseudo-terminal:
// tick period and lateness, how long the user-interface thread is kept from its events,
// CPU use and how fast leaving the page stops a monitor whose controller fell silent.
//
// The controller runs in a child process so that the CPU figure is the program's alone.
//
//   monitor_bench [--ticks N]    (default 300 ticks, one minute)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "bench/monitor_rig.h"
#include "monitor/monitor_page.h"
#include "ui/headless/headless_backend.h"

namespace {

using namespace qelvo::bench;
using namespace std::chrono_literals;

constexpr int kDefaultTicks = 300;
constexpr int kStopRepeats = 5;
// Long enough after a show for the first tick to be waiting for its reply.
constexpr auto kIntoSilentTick = 350ms;

int Run(int ticks) {
  MonitorLine line;
  if (!line.Start())
    return 1;

  qelvo::ui::HeadlessBackend headless;
  TimedBackend backend(headless);
  // One turn of the event loop: waits briefly for tasks and runs those queued.
  auto turn = [&headless] {
    headless.WaitForPosted(50ms);
    headless.RunPosted();
  };
  qelvo::ui::DialogTemplate parentTemplate;
  parentTemplate.id = 102;
  parentTemplate.style = qelvo::ui::WindowStyle::TopLevel;
  qelvo::ui::DialogEvents parentEvents;
  auto parent = backend.CreateDialog(parentTemplate, parentEvents, nullptr, std::nullopt);
  parent->Show();
  const bool imageValid = true;
  qelvo::monitor::CMonitor1Dlg page(
      qelvo::monitor::MonitorContext{backend, line.link, *line.tables, imageValid});
  page.CreateWindow(backend, *parent, {91, 62, 400, 300});

  std::printf("monitor: %d ticks against the simulated controller at 19200 baud\n", ticks);
  const double cpuBefore = CpuSeconds();
  const auto shownAt = Clock::now();
  page.Show();
  while (line.log.Count() < static_cast<std::size_t>(ticks))
    turn();
  // The last tick's texts, then the stop.
  const auto lastStart = line.log.Starts().back();
  while (Clock::now() < lastStart + 50ms)
    turn();
  const auto wall = Clock::now() - shownAt;
  const double cpu = CpuSeconds() - cpuBefore;
  page.Hide();
  turn();
  const TickFigures figures = TickFiguresOf(line.log.Starts(), shownAt);

  // Leaving the page while a tick waits for a controller that fell silent.
  line.controller->FallSilent();
  std::this_thread::sleep_for(100ms);
  Clock::duration longestStop{};
  for (int i = 0; i < kStopRepeats; ++i) {
    page.Show();
    const auto until = Clock::now() + kIntoSilentTick;
    while (Clock::now() < until)
      turn();
    const auto before = Clock::now();
    page.Hide();
    longestStop = std::max(longestStop, Clock::now() - before);
    turn();
  }
  page.DestroyWindow();

  std::printf("ticks %zu, skipped %ld, posted tasks run %zu\n", figures.ticks, figures.skipped,
              backend.taskMillis().size());
  PrintFigure("mean tick period", figures.meanPeriod, "ms", "200 +/- 0.5 ms");
  PrintFigure("99th-percentile lateness", Percentile(figures.lateness, 0.99), "ms", "< 5 ms");
  PrintFigure("longest lateness", Percentile(figures.lateness, 1.0), "ms", "-");
  PrintFigure("longest posted task on the UI thread", Percentile(backend.taskMillis(), 1.0), "ms",
              "< 20 ms");
  PrintFigure("CPU while monitoring", 100.0 * cpu / std::chrono::duration<double>(wall).count(),
              "%", "< 2 % of a core");
  PrintFigure("leaving the page, controller silent (longest)", Millis(longestStop).count(), "ms",
              "< 50 ms");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = TicksFromArguments(argc, argv, kDefaultTicks);
  return ticks == 0 ? 2 : Run(ticks);
}
