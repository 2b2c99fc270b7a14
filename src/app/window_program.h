#pragma once

#include <memory>
#include <string>

#include "app/application.h"
#include "app/controller_connection.h"
#include "app/options.h"
#include "app/run_state.h"
#include "ui/dialog.h"

namespace qelvo::files {
class TraceLog;
}  // namespace qelvo::files
namespace qelvo::sim {
class SimulatedController;
}  // namespace qelvo::sim

namespace qelvo::app {

class SimulatedPort;

// The window program wired together once from its options: the trace file, the simulated
// controller when one is asked for, the run's state, the serial connection, and at Run the
// real pages on whichever dialog backend the caller has. The window's main, the start-up
// benchmark and the tests all start the program this way.
class WindowProgram {
 public:
  struct Started {
    std::unique_ptr<WindowProgram> program;
    std::string error;  // names the option at fault, when there is no program
  };
  // Opens the trace file and starts the simulator before any window exists, so a bad
  // option is told without one.
  static Started Start(const Options& options);

  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  // The motor warning, then the main window with the real pages until it closes. With
  // --report-startup, through a StartupReport that tells standard output.
  RunEnd Run(ui::Backend& backend);

  RunState& state() { return *state_; }
  ControllerConnection& connection() { return *connection_; }

 private:
  WindowProgram();
  RunEnd RunOn(ui::Backend& backend);

  // Declared in the order they are needed: the link traces into the log and may talk to the
  // simulator, so both outlive the state.
  std::unique_ptr<files::TraceLog> trace_;
  std::unique_ptr<sim::SimulatedController> controller_;
  std::unique_ptr<SimulatedPort> simulator_;
  std::unique_ptr<RunState> state_;
  std::unique_ptr<SerialConnection> connection_;
  bool reportStartup_ = false;
};

}  // namespace qelvo::app
