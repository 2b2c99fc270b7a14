/*
 * On POSIX the simulated controller is served by a pseudo-terminal server owned by State. Connect
 * gives a SerialConnection the server's port path as its only port. If the server fails to start,
 * Start returns no port and the server's error.
 */
#include <vector>

#include "app/simulated_port.h"
#include "sim/pty_server.h"

namespace qelvo::app {

struct SimulatedPort::State {
  std::unique_ptr<sim::PtyServer> server;
};

SimulatedPort::Started SimulatedPort::Start(sim::SimulatedController& controller) {
  auto started = sim::PtyServer::Start(controller);
  if (!started.server)
    return {nullptr, started.error};
  auto state = std::make_unique<State>();
  state->server = std::move(started.server);
  return {std::unique_ptr<SimulatedPort>(new SimulatedPort(std::move(state))), {}};
}

SimulatedPort::SimulatedPort(std::unique_ptr<State> state) : state_(std::move(state)) {}
SimulatedPort::~SimulatedPort() = default;

std::unique_ptr<SerialConnection> SimulatedPort::Connect(link::Link& link) {
  return std::make_unique<SerialConnection>(link, std::vector{state_->server->PortPath()});
}

}  // namespace qelvo::app
