#pragma once

#include <memory>
#include <string>

#include "sim/controller.h"
#include "sim/identity.h"
#include "sim/pty_server.h"
#include "support/temp_dir.h"

namespace qelvo::test_support {

// A simulated controller served on a pseudo-terminal, for every test that talks to one over a
// port. The port is a symbolic link in a folder of its own, never the pty's own name: a
// vanished pty frees its number for the next pty a test running alongside makes, and reopening
// the old name would reach that test's controller. The link also lets the port vanish and come
// back under the same path, as a USB adapter pulled and plugged in does.
//
// The server's thread starts with the port, so a test that blocks signals in its threads makes
// the port after blocking them.
class SimulatedPort {
 public:
  // A controller of its own. Paced: the replies take the time 19200 baud gives them; otherwise
  // they come at once.
  explicit SimulatedPort(bool paced, const sim::Identity& identity = {});
  // The test's controller, which must outlive the port.
  explicit SimulatedPort(sim::SimulatedController& controller);
  SimulatedPort(const SimulatedPort&) = delete;
  SimulatedPort& operator=(const SimulatedPort&) = delete;

  sim::SimulatedController& controller() { return controller_; }
  const sim::SimulatedController& controller() const { return controller_; }
  sim::PtyServer& server() { return *server_; }
  // The path the program is given; empty when the server did not start, which is a test
  // failure.
  std::string path() const;

 private:
  void Start();

  std::unique_ptr<sim::SimulatedController> owned_;
  sim::SimulatedController& controller_;
  TempDir dir_;  // outlives the server, which removes its link in it
  std::unique_ptr<sim::PtyServer> server_;
};

}  // namespace qelvo::test_support
