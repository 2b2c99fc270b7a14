#include <memory>
#include <string>
#include <vector>

#include "link/serial_ports.h"

namespace qelvo::link {
namespace {

// Stands in for the Win32 serial ports until they are built: no port listed, none opened.
class NoSerialPorts final : public SerialPorts {
 public:
  std::vector<std::string> List() override { return {}; }
  std::unique_ptr<SerialDevice> Open(const std::string&) override { return nullptr; }
};

}  // namespace

std::unique_ptr<SerialPorts> MachineSerialPorts() {
  return std::make_unique<NoSerialPorts>();
}

}  // namespace qelvo::link
