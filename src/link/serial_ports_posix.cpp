/*
 * Lists the ports through EnumeratePorts with the roots it was built with, and opens each path as
 * a SerialPort; MachineSerialPorts returns this set.
 */
#include "link/serial_ports_posix.h"

#include "link/serial_port.h"

namespace qelvo::link {

std::vector<std::string> PosixSerialPorts::List() {
  return EnumeratePorts(roots_);
}

std::unique_ptr<SerialDevice> PosixSerialPorts::Open(const std::string& path) {
  return SerialPort::Open(path);
}

std::unique_ptr<SerialPorts> MachineSerialPorts() {
  return std::make_unique<PosixSerialPorts>();
}

}  // namespace qelvo::link
