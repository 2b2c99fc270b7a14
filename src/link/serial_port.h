#pragma once

#include <memory>
#include <string>

#include "link/serial_ports.h"

namespace qelvo::link {

// A serial port of this platform (serial_port_posix.cpp, serial_port_win32.cpp), held
// exclusively, raw, 19200 8N1. Read returns when 19 bytes have arrived, 20 ms after the last
// byte once one has, or 145 ms after the call. Writes give up after 20 ms per byte + 50 ms. A
// port whose device vanished fails at once and is closed; the next operation tries to reopen
// the same path with the same settings.
class SerialPort final : public SerialDevice {
 public:
  // Opens the device exclusively; nullptr when it cannot be opened (absent or held). The path
  // is a device path ("/dev/ttyUSB0") or, on Windows, a port name ("COM5", "\\.\COM12").
  static std::unique_ptr<SerialPort> Open(const std::string& path);
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  bool Configure() override;
  bool Reopen() override;
  const std::string& path() const override { return path_; }
  bool IsOpen() const;

  int Read(std::span<std::uint8_t> dst) override;
  bool Write(std::span<const std::uint8_t> src) override;
  bool Purge() override;
  bool Pause(std::chrono::milliseconds duration) override;
  void Cancel() override;
  void Resume() override;

 private:
  struct State;
  explicit SerialPort(std::unique_ptr<State> state, std::string path);
  std::unique_ptr<State> state_;
  std::string path_;
};

}  // namespace qelvo::link
