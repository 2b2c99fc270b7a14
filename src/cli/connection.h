#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/simulated_line.h"
#include "command_line/option_parser.h"
#include "files/trace_log.h"
#include "link/connect.h"
#include "link/packet.h"
#include "sim/controller.h"
#include "sim/options.h"

namespace qelvo::cli {

// Where a command finds its controller: --port PATH (repeatable), --simulate[=FAMILY:VERSION]
// with the simulator's own options, or the machine's serial ports; --trace FILE.
struct ConnectionOptions {
  std::vector<std::string> ports;
  bool simulate = false;
  sim::SimOptions simulator;
  std::string tracePath;
};

// Adds the rows of the connection options to a command's parser, with their rules: a
// simulator option needs --simulate, and --simulate excludes --port.
void AddConnectionOptions(command_line::OptionParser& parser, ConnectionOptions& options);

// The link to one controller, for one command.
class ControllerSession {
 public:
  // Connects as the options say; prints "RS232 setting error. " for each port whose
  // configuration failed. Empty, with a message in `error`, when no controller answered.
  static std::unique_ptr<ControllerSession> Open(const ConnectionOptions& options,
                                                 std::ostream& err, std::string& error);
  ~ControllerSession();
  ControllerSession(const ControllerSession&) = delete;
  ControllerSession& operator=(const ControllerSession&) = delete;

  link::Link& link() { return link_; }
  const std::string& portPath() const;
  // The in-process simulated controller, when --simulate was given.
  sim::SimulatedController* simulator() { return simulator_.get(); }

 private:
  ControllerSession() = default;

  std::unique_ptr<files::TraceLog> trace_;
  std::unique_ptr<sim::SimulatedController> simulator_;
  std::unique_ptr<SimulatedLine> line_;
  link::Link link_;
  std::unique_ptr<link::Connector> connector_;
};

}  // namespace qelvo::cli
