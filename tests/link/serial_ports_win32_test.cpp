#include "link/serial_ports_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/com_port_peer_win32.h"
#include "link/commands.h"
#include "link/connect.h"
#include "link/registry_test_key_win32.h"
#include "support/make_frame.h"

namespace qelvo::link {
namespace {

using test_support::ComPeer;
using test_support::MakeFrame;
using test_support::RegistryTestKey;

// The whole way to a controller on Windows: the registry lists the ports, each is opened by
// name, configured, reopened, configured again and sent the handshake. The controller's port
// was left with XON/XOFF by another program, and its reply begins with 0x11, which is XON.
TEST(Win32SerialPortsTest, TheConnectorFindsTheControllerAmongTheRegisteredPorts) {
  auto peer = ComPeer::Connect();
  ASSERT_NE(peer, nullptr) << "no device on " << ComPeer::kControlPort
                           << ": CTest starts tests/link/com_port_peer.py before this test";
  ASSERT_TRUE(peer->Do("fresh"));
  ASSERT_TRUE(peer->Do("mess"));
  const test_support::Bytes request = MakeFrame(command::kHandshake);
  const test_support::Bytes reply = MakeFrame(command::kHandshake, {0x00, 0x07, 0x01, 0x00});
  ASSERT_TRUE(peer->Answer(request, reply));

  RegistryTestKey key;
  ASSERT_TRUE(key.valid());
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial0)", L"COM-qelvo-unplugged"));
  const std::string port = ComPeer::kPort;
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial1)", std::wstring(port.begin(), port.end())));
  Win32SerialPorts ports(key.portListKey());
  Link link;
  Connector connector(link, ports);
  int settingErrors = 0;
  connector.onSettingError = [&](const std::string&) { ++settingErrors; };

  ASSERT_TRUE(connector.ConnectController());
  EXPECT_EQ(connector.portNames(), (std::vector<std::string>{"COM-qelvo-unplugged", port}));
  EXPECT_EQ(connector.port()->path(), port);
  EXPECT_EQ(link.port, connector.port());
  EXPECT_EQ(settingErrors, 0);
}

}  // namespace
}  // namespace qelvo::link
