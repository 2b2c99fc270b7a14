#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "link/serial_ports.h"
#include "sim/controller.h"

namespace qelvo::sim {

struct InProcessWire;  // the line's state, shared with the ports opened on it

// A SimulatedController in the program's own process, reached over an in-memory line through
// the same SerialPorts interface as the machine's ports, with the read and write time-outs of
// a real port, so that the link cannot tell the difference. Windows has no pseudo-terminals,
// so its --simulate runs use this.
//
// A read returns when all its bytes are there, 20 ms after the last byte once one came, or
// 50 ms + 5 ms per byte after the call; every wait can be cancelled. Paced, the replies take
// the time 19200 baud gives them, as on the pseudo-terminal. The one port opens once at a
// time; when it vanishes (the vanish fault, or Vanish()), a port that is open fails at once
// and reopens only once the line is back.
class InProcessLine {
 public:
  // The name the one port is listed and opened under.
  static constexpr std::string_view kPortName = "SIMULATED";

  // The controller must outlive the line and every port opened through ports().
  explicit InProcessLine(SimulatedController& controller);
  ~InProcessLine();
  InProcessLine(const InProcessLine&) = delete;
  InProcessLine& operator=(const InProcessLine&) = delete;

  link::SerialPorts& ports();

  // Makes the port vanish now; it comes back after `away`, or on ComeBack() when 0.
  void Vanish(std::chrono::milliseconds away = {});
  void ComeBack();
  bool vanished() const;

 private:
  std::shared_ptr<InProcessWire> wire_;
  std::unique_ptr<link::SerialPorts> ports_;
};

}  // namespace qelvo::sim
