#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/tables.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "ui/dialog.h"

// What the monitor benchmarks share: the simulated controller in a process of its own, the
// port to it with the time of every tick's first request, the user-interface thread's tasks
// timed, and the figures.
namespace qelvo::bench {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// The simulated controller at 19200 baud in a child process, so that the CPU figure is the
// program's alone.
class ControllerProcess {
 public:
  // nullptr, with the reason printed, when it does not start.
  static std::unique_ptr<ControllerProcess> Start();
  ~ControllerProcess();
  ControllerProcess(const ControllerProcess&) = delete;
  ControllerProcess& operator=(const ControllerProcess&) = delete;

  const std::string& linkPath() const { return linkPath_; }
  // From now on it answers nothing.
  void FallSilent() const;

 private:
  ControllerProcess(pid_t child, std::string linkPath)
      : child_(child), linkPath_(std::move(linkPath)) {}

  pid_t child_;
  std::string linkPath_;
};

// When each tick sent its first request; filled from the link's trace, on any thread.
class TickLog {
 public:
  void Sent(std::span<const std::uint8_t> frame, Clock::time_point when);
  std::vector<Clock::time_point> Starts() const;
  std::size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Clock::time_point> starts_;
};

// The controller's process, the port to it with its link tracing into a tick log, and the
// built-in monitor table.
struct MonitorLine {
  // False, with the reason printed, when the controller, its port or the table is not there.
  bool Start();

  std::unique_ptr<ControllerProcess> controller;
  std::unique_ptr<link::SerialPort> port;
  link::Link link;
  TickLog log;
  std::unique_ptr<catalogue::DescriptionTables> tables;
};

// A backend that times every task posted to the user-interface thread and may act after each.
class TimedBackend final : public ui::Backend {
 public:
  explicit TimedBackend(ui::Backend& inner) : inner_(inner) {}

  std::unique_ptr<ui::Dialog> CreateDialog(const ui::DialogTemplate& tmpl, ui::DialogEvents& events,
                                           ui::Dialog* parent,
                                           std::optional<ui::Rect> place) override {
    return inner_.CreateDialog(tmpl, events, parent, place);
  }
  ui::Answer ShowMessage(std::u16string_view text, ui::Buttons buttons, ui::Icon icon) override {
    return inner_.ShowMessage(text, buttons, icon);
  }
  std::optional<std::u16string> AskFilePath(const ui::FileDialogRequest& request) override {
    return inner_.AskFilePath(request);
  }
  ui::Answer ShowList(const ui::ListDialogRequest& request) override {
    return inner_.ShowList(request);
  }
  void Post(std::function<void()> task) override;

  // Runs on the user-interface thread after each task.
  void SetAfterTask(std::function<void()> after) { afterTask_ = std::move(after); }
  // How long each task took, in order; user-interface thread only.
  const std::vector<double>& taskMillis() const { return taskMillis_; }

 private:
  ui::Backend& inner_;
  std::function<void()> afterTask_;
  std::vector<double> taskMillis_;
};

// The monitor's schedule as its ticks kept it.
struct TickFigures {
  std::size_t ticks = 0;
  long skipped = 0;
  double meanPeriod = 0;         // milliseconds
  std::vector<double> lateness;  // of each tick behind its due time, milliseconds
};
TickFigures TickFiguresOf(const std::vector<Clock::time_point>& starts, Clock::time_point shownAt);

double CpuSeconds();
double Percentile(std::vector<double> values, double fraction);
double Mean(const std::vector<double>& values);
void PrintFigure(const char* what, double value, const char* unit, const char* target);

// "--ticks N" or nothing: the number of ticks to run; 0 after printing the usage.
int TicksFromArguments(int argc, char** argv, int defaultTicks);

}  // namespace qelvo::bench
