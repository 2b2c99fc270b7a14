/*
 * Adapts link::Connector to the ControllerConnection the main window uses. Setting errors for each
 * port are passed on to onSettingError, the shared link is pointed at the port that answered, and
 * that port's path is reported.
 */
#include "app/controller_connection.h"

#include <utility>

namespace qelvo::app {

SerialConnection::SerialConnection(link::Link& link, std::vector<std::string> givenPorts)
    : link_(link), connector_(link, std::move(givenPorts)) {
  PassOnSettingErrors();
}

SerialConnection::SerialConnection(link::Link& link, link::SerialPorts& ports,
                                   std::vector<std::string> givenPorts)
    : link_(link), connector_(link, ports, std::move(givenPorts)) {
  PassOnSettingErrors();
}

void SerialConnection::PassOnSettingErrors() {
  // onSettingError is read on each call, so a handler set or cleared later still takes effect. The
  // captured this is why copying is deleted.
  connector_.onSettingError = [this](const std::string& path) {
    if (onSettingError)
      onSettingError(path);
  };
}

bool SerialConnection::ConnectController() {
  const bool connected = connector_.ConnectController();
  // When the connector reports no port, the link keeps the port it had.
  if (connected && connector_.port() != nullptr)
    link_.port = connector_.port();
  return connected;
}

std::string SerialConnection::PortPath() const {
  return connector_.port() != nullptr ? connector_.port()->path() : std::string();
}

}  // namespace qelvo::app
