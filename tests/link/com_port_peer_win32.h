#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "support/make_frame.h"

namespace qelvo::test_support {

// The device at the far end of the test's COM port: com_port_peer.py serves it on a Linux
// pseudo-terminal that CTest maps into the wine prefix, and takes its orders over a second
// port, the control line. Commands wait for the device's answer, so a test goes on only once
// the device has done what it was told.
class ComPeer {
 public:
  // The port under test, and the control line; CTest starts the device on both.
  static constexpr const char* kPort = QELVO_TEST_COM;
  static constexpr const char* kControlPort = QELVO_TEST_COM_CONTROL;

  // nullptr when the control line cannot be opened: the device was not started.
  static std::unique_ptr<ComPeer> Connect();
  ~ComPeer();
  ComPeer(const ComPeer&) = delete;
  ComPeer& operator=(const ComPeer&) = delete;

  // Sends one command line and returns the device's answer line ("" when none came).
  std::string Command(const std::string& line);
  // For the commands that answer "ok".
  bool Do(const std::string& line) { return Command(line) == "ok"; }

  // The device sends these bytes.
  bool Send(std::span<const std::uint8_t> bytes);
  // From now on the device answers each `request` it receives with `reply`.
  bool Answer(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);
  // What the device received, up to `count` bytes, waiting up to `timeout` for them.
  Bytes Received(std::size_t count, std::chrono::milliseconds timeout);

 private:
  explicit ComPeer(HANDLE control) : control_(control) {}
  HANDLE control_;
};

}  // namespace qelvo::test_support
