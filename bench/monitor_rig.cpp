/*
 * Shared parts of the monitor benchmarks: a forked child serving a simulated controller at a
 * pseudo-terminal path, the serial link to it, a log of tick starts filled from the link's trace,
 * and a backend wrapper that times posted tasks. It also holds the arithmetic and printing of the
 * figures. MonitorLine::Start must run first. It forks the controller, waits for its path to
 * appear, loads the built-in monitor table, opens and configures the port, and installs the trace.
 * The tick log is written from the trace on whichever thread sends and read by the benchmark loop,
 * so a mutex guards it. Task times are kept on the user-interface thread alone.
 */
#include "bench/monitor_rig.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <thread>

#include "catalogue/builtin_tables.h"
#include "catalogue/parser.h"
#include "link/commands.h"
#include "monitor/tick_schedule.h"
#include "sim/controller.h"
#include "sim/pty_server.h"

namespace qelvo::bench {

namespace {

using namespace std::chrono_literals;

constexpr int kSilenceSignal = SIGUSR1;

// Runs in the forked child and never returns. Each silence signal makes the controller answer
// nothing. SIGTERM leaves the loop, stops the server and exits.
[[noreturn]] void ServeController(const std::string& linkPath) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, kSilenceSignal);
  sigaddset(&signals, SIGTERM);
  // Blocked before the server starts, so either signal arriving early stays pending for sigwait
  // instead of taking its default action, which would end the child.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  sim::SimulatedController controller;
  controller.SetPaced(true);
  auto started = sim::PtyServer::Start(controller, linkPath);
  if (!started.server) {
    std::fprintf(stderr, "simulated controller: %s\n", started.error.c_str());
    // _Exit rather than exit: the forked child must not run the parent's inherited static
    // destructors or flush its copied stdio buffers.
    std::_Exit(1);
  }
  for (;;) {
    int signal = 0;
    sigwait(&signals, &signal);
    if (signal != kSilenceSignal)
      break;
    sim::Faults silent;
    silent.silent = true;
    controller.SetFaults(silent);
  }
  started.server.reset();
  std::_Exit(0);
}

// Polls every 5 ms; the path appearing is the only sign that the child's server is up. Returns
// false once the timeout has passed without it.
bool WaitForPath(const std::string& path, std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  while (!std::filesystem::exists(path)) {
    if (Clock::now() > until)
      return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace

std::unique_ptr<ControllerProcess> ControllerProcess::Start() {
  // The pid makes the path unique to this benchmark process, so two runs at once do not share a
  // link.
  std::string linkPath =
      (std::filesystem::temp_directory_path() / ("qelvo-monitor-bench-" + std::to_string(getpid())))
          .string();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return nullptr;
  }
  if (child == 0)
    ServeController(linkPath);
  std::unique_ptr<ControllerProcess> process(new ControllerProcess(child, std::move(linkPath)));
  // Returning nullptr destroys the process object, whose destructor sends SIGTERM and reaps the
  // child.
  if (!WaitForPath(process->linkPath_, 5s)) {
    std::fprintf(stderr, "the simulated controller did not start\n");
    return nullptr;
  }
  return process;
}

ControllerProcess::~ControllerProcess() {
  // SIGTERM ends the child's sigwait loop; waitpid then reaps it, so no zombie is left.
  kill(child_, SIGTERM);
  waitpid(child_, nullptr, 0);
}

void ControllerProcess::FallSilent() const {
  kill(child_, kSilenceSignal);
}

void TickLog::Sent(std::span<const std::uint8_t> frame, Clock::time_point when) {
  // Only sent frames whose first byte is kMonitorBlock1 count, one start per such frame; every
  // other request is ignored.
  if (frame.empty() || frame[0] != link::command::kMonitorBlock1)
    return;
  std::lock_guard lock(mutex_);
  starts_.push_back(when);
}

std::vector<Clock::time_point> TickLog::Starts() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so the caller can walk it while the trace keeps
  // appending.
  return starts_;
}

std::size_t TickLog::Count() const {
  std::lock_guard lock(mutex_);
  return starts_.size();
}

bool MonitorLine::Start() {
  controller = ControllerProcess::Start();
  if (!controller)
    return false;
  const std::string& path = controller->linkPath();
  tables = std::make_unique<catalogue::DescriptionTables>();
  const auto text = catalogue::BuiltinTableText(catalogue::kMonitorTableId);
  // An empty built-in text or a failed parse stops the start, leaving the line only partly set up.
  if (text.empty() || !catalogue::ParseMonitorTable(text, *tables).ok) {
    std::fprintf(stderr, "the built-in monitor table did not load\n");
    return false;
  }
  port = link::SerialPort::Open(path);
  if (!port || !port->Configure()) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return false;
  }
  // The link borrows the raw port; MonitorLine owns both, so the port lives as long as the link.
  link.port = port.get();
  // The trace captures this, so the MonitorLine must stay where it is after Start. Its TickLog
  // holds a mutex, which already rules out moving it.
  link.trace = [this](link::TraceDirection direction, std::span<const std::uint8_t> frame,
                      Clock::time_point when) {
    if (direction == link::TraceDirection::Sent)
      log.Sent(frame, when);
  };
  return true;
}

void TimedBackend::Post(std::function<void()> task) {
  // Runs on the user-interface thread, so taskMillis_ needs no lock. The time covers the task
  // only, not the after-task hook.
  inner_.Post([this, task = std::move(task)] {
    const auto start = Clock::now();
    task();
    taskMillis_.push_back(Millis(Clock::now() - start).count());
    if (afterTask_)
      afterTask_();
  });
}

// Lateness is each start's offset past the last whole period since shownAt. With a 200 ms period,
// a start 1003 ms after showing counts 3 ms, and one 205 ms late also reads 5 ms.
TickFigures TickFiguresOf(const std::vector<Clock::time_point>& starts, Clock::time_point shownAt) {
  TickFigures figures;
  figures.ticks = starts.size();
  // With fewer than two starts only the count is given, since a mean period needs an interval.
  if (starts.size() < 2)
    return figures;
  const auto period = monitor::kTickPeriod;
  for (const auto& start : starts)
    figures.lateness.push_back(Millis((start - shownAt) % period).count());
  // Span between first and last start over the intervals: 300 starts spread over 59800 ms give 200
  // ms.
  figures.meanPeriod =
      Millis(starts.back() - starts.front()).count() / static_cast<double>(starts.size() - 1);
  // Whole periods up to the last start, less the starts logged, floored at zero. A last start 60 s
  // after showing at 200 ms gives 300 periods; with 298 starts, 2 were skipped.
  figures.skipped =
      std::max<long>((starts.back() - shownAt) / period - static_cast<long>(starts.size()), 0);
  return figures;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // User plus system time of every thread of this process.
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Takes a copy to sort and truncates the index without interpolating: 1.0 gives the largest value,
// and 0.5 of five values gives index 2, the median.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

double Mean(const std::vector<double>& values) {
  if (values.empty())
    return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

void PrintFigure(const char* what, double value, const char* unit, const char* target) {
  std::printf("%-46s %10.3f %-4s (target %s)\n", what, value, unit, target);
}

// An unknown argument, or "--ticks" without a value, prints the usage and returns 0. atoi turns a
// non-number into 0, which the at-least-2 check also rejects, so 0 always means "do not run". A
// repeated "--ticks" takes the last value.
int TicksFromArguments(int argc, char** argv, int defaultTicks) {
  int ticks = defaultTicks;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc) {
      ticks = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--ticks N]\n", argv[0]);
      return 0;
    }
  }
  if (ticks < 2) {
    std::fprintf(stderr, "--ticks needs a number of at least 2\n");
    return 0;
  }
  return ticks;
}

}  // namespace qelvo::bench
