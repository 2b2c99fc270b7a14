/*
 * Provides the simulated line on Windows, where the simulated controller sits behind an in-process
 * line rather than a pseudo-terminal. Start builds the state, and callers then read its ports and
 * fixed port name through the line.
 */
#include <string>

#include "cli/simulated_line.h"
#include "sim/in_process_line.h"

namespace qelvo::cli {

struct SimulatedLine::State {
  explicit State(sim::SimulatedController& controller) : line(controller) {}

  sim::InProcessLine line;
  std::string portPath{sim::InProcessLine::kPortName};
};

SimulatedLine::StartResult SimulatedLine::Start(sim::SimulatedController& controller,
                                                const std::string& linkPath) {
  // Any non-empty link path is refused, giving a null line with the message.
  if (!linkPath.empty())
    return {nullptr,
            "--link needs a pseudo-terminal, which Windows does not have; the simulated "
            "controller runs inside the program here"};
  return {std::unique_ptr<SimulatedLine>(new SimulatedLine(std::make_unique<State>(controller))),
          {}};
}

SimulatedLine::SimulatedLine(std::unique_ptr<State> state) : state_(std::move(state)) {}
SimulatedLine::~SimulatedLine() = default;

link::SerialPorts& SimulatedLine::ports() {
  return state_->line.ports();
}

const std::string& SimulatedLine::portPath() const {
  return state_->portPath;
}

}  // namespace qelvo::cli
