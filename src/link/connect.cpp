#include "link/connect.h"

#include "link/commands.h"

namespace qelvo::link {

namespace {

// The controller's reply payload byte 2 names its kind.
constexpr std::size_t kHandshakeKindIndex = kPayloadIndex + 2;
constexpr std::uint8_t kHandshakeKindFirst = 1;
constexpr std::uint8_t kHandshakeKindSecond = 2;

// Lets the line settle after the first configuration pass.
constexpr std::chrono::milliseconds kSettlePause{20};

}  // namespace

bool IsHandshakeReply(const PacketBuffer& receive) {
  const std::uint8_t kind = receive[kHandshakeKindIndex];
  return kind == kHandshakeKindFirst || kind == kHandshakeKindSecond;
}

Connector::Connector(Link& link, std::vector<std::string> givenPorts)
    : link_(link),
      machinePorts_(MachineSerialPorts()),
      ports_(*machinePorts_),
      givenPorts_(std::move(givenPorts)) {}

Connector::Connector(Link& link, SerialPorts& ports, std::vector<std::string> givenPorts)
    : link_(link), ports_(ports), givenPorts_(std::move(givenPorts)) {}

bool Connector::ConnectController() {
  if (connected_) {
    return true;
  }
  portNames_ = givenPorts_.empty() ? ports_.List() : givenPorts_;
  for (const auto& path : portNames_) {
    // Closed at the end of the turn unless it answered: never two ports open at once.
    auto port = ports_.Open(path);
    if (!port) {
      continue;  // absent, or held by another program
    }
    link_.port = port.get();
    if (OpenAndHandshake(*port)) {
      port_ = std::move(port);
      connected_ = true;
      return true;
    }
    link_.port = nullptr;
  }
  return false;
}

bool Connector::OpenAndHandshake(SerialDevice& port) {
  const bool settingsOk = port.Configure();
  port.Pause(kSettlePause);
  if (!settingsOk && onSettingError) {
    onSettingError(port.path());
  }
  // Failures from here on show up as a failed handshake.
  port.Reopen();
  port.Configure();

  PutRequest(link_, command::kHandshake);
  SendPacket(link_);
  return ReceivePacket(link_) && IsHandshakeReply(link_.receive);
}

}  // namespace qelvo::link
