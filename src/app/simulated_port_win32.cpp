/*
 * On Windows the simulated controller sits behind an in-process line. Start cannot fail here, so
 * its error stays empty, and Connect hands the line's ports to a SerialConnection.
 */
#include "app/simulated_port.h"
#include "sim/in_process_line.h"

namespace qelvo::app {

struct SimulatedPort::State {
  explicit State(sim::SimulatedController& controller) : line(controller) {}
  sim::InProcessLine line;
};

SimulatedPort::Started SimulatedPort::Start(sim::SimulatedController& controller) {
  return {std::unique_ptr<SimulatedPort>(new SimulatedPort(std::make_unique<State>(controller))),
          {}};
}

SimulatedPort::SimulatedPort(std::unique_ptr<State> state) : state_(std::move(state)) {}
SimulatedPort::~SimulatedPort() = default;

std::unique_ptr<SerialConnection> SimulatedPort::Connect(link::Link& link) {
  return std::make_unique<SerialConnection>(link, state_->line.ports());
}

}  // namespace qelvo::app
