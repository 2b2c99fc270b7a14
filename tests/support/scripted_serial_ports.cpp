/*
 * Open hands out a Device bound to the Port script stored under the path, and every Device call
 * appends a line to the shared log and forwards to that port's ScriptedStream. A Device's
 * destructor reports back through Closed, which keeps the open counters. One mutex guards the
 * list, the scripts, the log and the counters. A Device holds references to this object and to its
 * Port, so it must be destroyed before the ScriptedSerialPorts.
 */
#include "support/scripted_serial_ports.h"

#include <algorithm>

namespace qelvo::test_support {

class ScriptedSerialPorts::Device final : public link::SerialDevice {
 public:
  Device(ScriptedSerialPorts& ports, Port& port, std::string path)
      : ports_(ports), port_(port), path_(std::move(path)) {}
  ~Device() override { ports_.Closed(path_); }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool Configure() override {
    bool ok = true;
    {
      // The lock covers only taking the queued outcome and is released before Note, which locks
      // the same non-recursive mutex again.
      std::lock_guard lock(ports_.mutex_);
      if (!port_.configureResults.empty()) {
        ok = port_.configureResults.front();
        port_.configureResults.pop_front();
      }
    }
    ports_.Note(path_ + (ok ? " configure" : " configure failed"));
    return ok;
  }
  bool Reopen() override {
    ports_.Note(path_ + " reopen");
    return true;
  }
  const std::string& path() const override { return path_; }

  int Read(std::span<std::uint8_t> dst) override {
    const int got = port_.stream.Read(dst);
    ports_.Note(path_ + " read " + std::to_string(got));
    return got;
  }
  bool Write(std::span<const std::uint8_t> src) override {
    ports_.Note(path_ + " write " + Hex(src));
    return port_.stream.Write(src);
  }
  bool Purge() override {
    ports_.Note(path_ + " purge");
    return port_.stream.Purge();
  }
  bool Pause(std::chrono::milliseconds duration) override {
    ports_.Note(path_ + " pause " + std::to_string(duration.count()) + "ms");
    return port_.stream.Pause(duration);
  }
  void Cancel() override { port_.stream.Cancel(); }
  void Resume() override { port_.stream.Resume(); }

 private:
  ScriptedSerialPorts& ports_;
  Port& port_;
  std::string path_;
};

ScriptedSerialPorts::Port& ScriptedSerialPorts::Add(const std::string& path) {
  std::lock_guard lock(mutex_);
  listed_.push_back(path);
  // operator[] makes an empty slot on first use. Adding a path twice lists it twice but keeps its
  // existing script and stream.
  auto& port = ports_[path];
  if (!port) {
    port = std::make_unique<Port>();
  }
  return *port;
}

void ScriptedSerialPorts::Note(const std::string& line) {
  std::lock_guard lock(mutex_);
  log_.push_back(line);
}

std::vector<std::string> ScriptedSerialPorts::Log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

int ScriptedSerialPorts::MostOpenAtOnce() const {
  std::lock_guard lock(mutex_);
  return mostOpen_;
}

std::vector<std::string> ScriptedSerialPorts::List() {
  std::lock_guard lock(mutex_);
  return listed_;
}

std::unique_ptr<link::SerialDevice> ScriptedSerialPorts::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto found = ports_.find(path);
  // An unknown path, or a port scripted not to open, gives nullptr and leaves the open count
  // unchanged.
  if (found == ports_.end() || !found->second->opens) {
    log_.push_back(path + " open failed");
    return nullptr;
  }
  log_.push_back(path + " open");
  ++openNow_;
  // Example: open A (1, most 1), open B (2, most 2), close A (1), open C (2, most stays 2).
  mostOpen_ = std::max(mostOpen_, openNow_);
  return std::make_unique<Device>(*this, *found->second, path);
}

void ScriptedSerialPorts::Closed(const std::string& path) {
  std::lock_guard lock(mutex_);
  log_.push_back(path + " close");
  --openNow_;
}

}  // namespace qelvo::test_support
