#pragma once

#include <string>
#include <vector>

namespace qelvo::link {

// Where the port list is read: a registry key whose values' data name the ports, the
// system's own unless a test gives a key of its own.
struct PortListKey {
  enum class Hive { LocalMachine, CurrentUser };
  Hive hive = Hive::LocalMachine;
  std::string path = R"(HARDWARE\DEVICEMAP\SERIALCOMM)";
};

// The serial ports of this machine by name ("COM1", "COM12", ...), every value of the key
// whose name and data are not empty, in the order the registry reports them. A missing or
// empty key lists none.
std::vector<std::string> EnumeratePorts(const PortListKey& key = {});

}  // namespace qelvo::link
