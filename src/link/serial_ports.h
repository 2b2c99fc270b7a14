#pragma once

#include <memory>
#include <string>
#include <vector>

#include "link/byte_stream.h"

namespace qelvo::link {

// A serial port as the connector sets it up before the handshake: the POSIX port, a Win32 one
// beside it, a scripted one in the tests.
class SerialDevice : public ByteStream {
 public:
  // Queue sizes, the four line settings, time-outs, purge: every step is tried, and false
  // when any of them failed (message 147 tells that, not which).
  virtual bool Configure() = 0;
  // Closes and opens the same path again, exclusively; the settings are Configure()'s job.
  // False when the reopen failed.
  virtual bool Reopen() = 0;
  virtual const std::string& path() const = 0;
};

// The serial ports of the machine: which there are, and opening one of them.
class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // Device paths, each port once, in a stable order.
  virtual std::vector<std::string> List() = 0;
  // Opened exclusively; nullptr when the port is absent or held by another program.
  virtual std::unique_ptr<SerialDevice> Open(const std::string& path) = 0;
};

// The serial ports of this machine, as its platform lists and opens them.
std::unique_ptr<SerialPorts> MachineSerialPorts();

}  // namespace qelvo::link
