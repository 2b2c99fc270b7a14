/*
 * Lists the ports through EnumeratePorts with the key it was built with, and opens each path as a
 * SerialPort; MachineSerialPorts returns this set.
 */
#include "link/serial_ports_win32.h"

#include "link/serial_port.h"

namespace qelvo::link {

std::vector<std::string> Win32SerialPorts::List() {
  return EnumeratePorts(key_);
}

std::unique_ptr<SerialDevice> Win32SerialPorts::Open(const std::string& path) {
  return SerialPort::Open(path);
}

std::unique_ptr<SerialPorts> MachineSerialPorts() {
  return std::make_unique<Win32SerialPorts>();
}

}  // namespace qelvo::link
