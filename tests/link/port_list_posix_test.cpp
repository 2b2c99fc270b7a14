#include "link/port_list_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/fake_sysfs.h"

namespace qelvo::link {
namespace {

using test_support::FakeSysfs;

// The fake tree's ports under the machine's /dev, where the legacy UART probe finds nothing.
std::vector<std::string> PortsOf(const FakeSysfs& sysfs) {
  return EnumeratePorts({.ttyClass = sysfs.ttyClass().string()});
}

TEST(EnumeratePortsTest, ListsDevicesInNaturalOrderWithoutLegacyUartsThatHaveNoHardware) {
  FakeSysfs sysfs;
  sysfs.AddPort("ttyS10", {"serial"});
  sysfs.AddPort("ttyUSB0", {"ftdi_sio"});
  sysfs.AddPort("ttyS2", {"serial"});
  sysfs.AddPort("ttyS0", {"port", "ctrl", "serial"});  // a serial-base port on a PnP UART
  sysfs.AddPort("ttyACM0", {"cdc_acm"});
  sysfs.AddPort("ttyS3", {});
  sysfs.AddPort("ttyLongAdapterName123", {"pl2303"});
  // Legacy 8250 slots, owned directly or through serial-base devices: only a probe of
  // /dev/<name> could show a UART behind them, and these cannot be opened.
  for (const char* name : {"/dev/ttyS250", "/dev/ttyS251"}) {
    ASSERT_NE(::access(name, F_OK), 0) << name;
  }
  sysfs.AddPort("ttyS250", {"serial8250"});
  sysfs.AddPort("ttyS251", {"port", "ctrl", "serial8250"});
  sysfs.AddVirtual("tty0");
  sysfs.AddVirtual("ptmx");
  sysfs.AddVirtual("console");

  const std::vector<std::string> expected = {
      "/dev/ttyACM0", "/dev/ttyLongAdapterName123",
      "/dev/ttyS0",   "/dev/ttyS2",
      "/dev/ttyS3",   "/dev/ttyS10",
      "/dev/ttyUSB0",
  };
  EXPECT_EQ(PortsOf(sysfs), expected);
}

TEST(EnumeratePortsTest, NumbersCompareByValueWhateverTheirLength) {
  FakeSysfs sysfs;
  for (const char* name : {"ttyUSB100", "ttyUSB9", "ttyUSB010", "ttyUSB1"}) {
    sysfs.AddPort(name, {"ftdi_sio"});
  }
  const std::vector<std::string> expected = {"/dev/ttyUSB1", "/dev/ttyUSB9", "/dev/ttyUSB010",
                                             "/dev/ttyUSB100"};
  EXPECT_EQ(PortsOf(sysfs), expected);
}

TEST(EnumeratePortsTest, AMissingOrEmptyTreeGivesNoPorts) {
  FakeSysfs sysfs;
  EXPECT_TRUE(PortsOf(sysfs).empty());
  EXPECT_TRUE(EnumeratePorts({.ttyClass = (sysfs.path() / "nowhere").string()}).empty());
}

}  // namespace
}  // namespace qelvo::link
