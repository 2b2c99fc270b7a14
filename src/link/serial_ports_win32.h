#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/port_list_win32.h"
#include "link/serial_ports.h"

namespace qelvo::link {

// The serial ports as Windows shows them: listed from the registry, opened as SerialPort by
// name.
class Win32SerialPorts final : public SerialPorts {
 public:
  explicit Win32SerialPorts(PortListKey key = {}) : key_(std::move(key)) {}

  std::vector<std::string> List() override;
  std::unique_ptr<SerialDevice> Open(const std::string& path) override;

 private:
  PortListKey key_;
};

}  // namespace qelvo::link
