#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/serial_ports.h"
#include "support/scripted_stream.h"

namespace qelvo::test_support {

// The machine's serial ports as a test plays them: a list the test may change between two
// attempts, and devices that answer from their port's ScriptedStream. One log records, in
// order, what happens to every device: "/dev/ttyA open", "... open failed", "... configure",
// "... configure failed", "... reopen", "... pause 20ms", "... purge", "... write 11 00 11",
// "... read 7" (the bytes a read returned), "... close"; and the notes of the test. The
// devices it opens must not outlive it.
class ScriptedSerialPorts final : public link::SerialPorts {
 public:
  struct Port {
    bool opens = true;  // false: absent, or held by another program
    // The outcomes of the next Configure calls, in order; they succeed once these are used.
    std::deque<bool> configureResults;
    ScriptedStream stream;  // what the device answers, kept across opens
  };

  ScriptedSerialPorts() = default;
  ScriptedSerialPorts(const ScriptedSerialPorts&) = delete;
  ScriptedSerialPorts& operator=(const ScriptedSerialPorts&) = delete;

  // Lists a port after those listed already; its script lives as long as this object.
  Port& Add(const std::string& path);
  // A line of the test's own in the log, such as a message box shown.
  void Note(const std::string& line);

  std::vector<std::string> Log() const;
  // The most devices that were open at one time.
  int MostOpenAtOnce() const;

  std::vector<std::string> List() override;
  std::unique_ptr<link::SerialDevice> Open(const std::string& path) override;

 private:
  class Device;
  void Closed(const std::string& path);

  mutable std::mutex mutex_;
  std::vector<std::string> listed_;
  std::map<std::string, std::unique_ptr<Port>> ports_;
  std::vector<std::string> log_;
  int openNow_ = 0;
  int mostOpen_ = 0;
};

}  // namespace qelvo::test_support
