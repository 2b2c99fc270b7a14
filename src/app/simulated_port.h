#pragma once

#include <memory>
#include <string>

#include "app/controller_connection.h"
#include "sim/controller.h"

namespace qelvo::app {

// Where the window's --simulate run serves its simulated controller: a pseudo-terminal on
// POSIX, so that the real serial code talks to it (simulated_port_posix.cpp); an in-memory line
// on Windows, which has no pseudo-terminals (simulated_port_win32.cpp).
class SimulatedPort {
 public:
  struct Started {
    std::unique_ptr<SimulatedPort> port;
    std::string error;  // why it could not start, when port is empty
  };
  // The controller must outlive the port.
  static Started Start(sim::SimulatedController& controller);

  ~SimulatedPort();
  SimulatedPort(const SimulatedPort&) = delete;
  SimulatedPort& operator=(const SimulatedPort&) = delete;

  // The connection through which the link finds the controller; it must not outlive the port.
  std::unique_ptr<SerialConnection> Connect(link::Link& link);

 private:
  struct State;
  explicit SimulatedPort(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace qelvo::app
