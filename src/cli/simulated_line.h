#pragma once

#include <memory>
#include <string>

#include "link/serial_ports.h"
#include "sim/controller.h"

namespace qelvo::cli {

// Where a --simulate run serves its simulated controller, and the ports through which the
// link reaches it: a pseudo-terminal on POSIX, so that the real serial code is what talks to
// it (simulated_line_posix.cpp); an in-memory line on Windows, which has no pseudo-terminals
// (simulated_line_win32.cpp).
class SimulatedLine {
 public:
  struct StartResult {
    std::unique_ptr<SimulatedLine> line;
    std::string error;  // why it could not start, when line is empty
  };
  // `linkPath` is --link: where the port's symbolic link goes (POSIX only). The controller must
  // outlive the line.
  static StartResult Start(sim::SimulatedController& controller, const std::string& linkPath);

  ~SimulatedLine();
  SimulatedLine(const SimulatedLine&) = delete;
  SimulatedLine& operator=(const SimulatedLine&) = delete;

  // Lists the one port and opens it.
  link::SerialPorts& ports();
  // The port's name, which stays the same while it vanishes and comes back.
  const std::string& portPath() const;

 private:
  struct State;
  explicit SimulatedLine(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace qelvo::cli
