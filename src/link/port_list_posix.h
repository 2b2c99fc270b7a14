#pragma once

#include <string>
#include <vector>

namespace qelvo::link {

// Where the port list looks: the tty class folder of sysfs and the folder of the device nodes.
// Tests give a fake tree of their own.
struct PortListRoots {
  std::string ttyClass = "/sys/class/tty";
  std::string devices = "/dev";
};

// The serial ports of this machine as device paths ("/dev/ttyS0", "/dev/ttyUSB0", ...), from
// the tty class: entries with a device, minus legacy 8250 UARTs with no hardware behind them,
// in natural name order (ttyS2 before ttyS10).
std::vector<std::string> EnumeratePorts(const PortListRoots& roots = {});

}  // namespace qelvo::link
