#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/port_list_posix.h"
#include "link/serial_ports.h"

namespace qelvo::link {

// The serial ports as POSIX shows them: listed from sysfs, opened as SerialPort.
class PosixSerialPorts final : public SerialPorts {
 public:
  explicit PosixSerialPorts(PortListRoots roots = {}) : roots_(std::move(roots)) {}

  std::vector<std::string> List() override;
  std::unique_ptr<SerialDevice> Open(const std::string& path) override;

 private:
  PortListRoots roots_;
};

}  // namespace qelvo::link
