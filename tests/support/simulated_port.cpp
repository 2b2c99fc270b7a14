/*
 * Both constructors end in Start, which serves the controller on a pty linked under a fixed name
 * inside this port's own temporary folder. A failed start is reported as a test failure and leaves
 * server_ null, so path() then returns an empty string.
 */
#include "support/simulated_port.h"

#include <gtest/gtest.h>

namespace qelvo::test_support {

SimulatedPort::SimulatedPort(bool paced, const sim::Identity& identity)
    : owned_(std::make_unique<sim::SimulatedController>(identity)), controller_(*owned_) {
  controller_.SetPaced(paced);
  Start();
}

SimulatedPort::SimulatedPort(sim::SimulatedController& controller) : controller_(controller) {
  Start();
}

void SimulatedPort::Start() {
  auto started = sim::PtyServer::Start(controller_, (dir_.path() / "ttyQELVO0").string());
  if (!started.server)
    ADD_FAILURE() << "the simulated controller did not start: " << started.error;
  server_ = std::move(started.server);
}

std::string SimulatedPort::path() const {
  return server_ ? server_->PortPath() : std::string();
}

}  // namespace qelvo::test_support
