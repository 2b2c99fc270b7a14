#include "sim/in_process_line.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "link/packet.h"
#include "link/port_timeouts.h"

namespace qelvo::sim {

// The wire between the ports and the controller, and whether the port is there. Every wait
// of a port is on `changed`, which a cancel and a vanish wake.
struct InProcessWire {
  explicit InProcessWire(SimulatedController& controller) : controller(controller) {}

  // Brings the port back once its time away is over. Holds `mutex`.
  void ComeBackWhenDue(Clock::time_point now) {
    if (away && comeBackAt && now >= *comeBackAt) {
      away = false;
      comeBackAt.reset();
    }
  }

  // Holds `mutex`.
  void GoAway(std::chrono::milliseconds awayFor) {
    away = true;
    ++generation;
    controller.ResetLine();
    comeBackAt.reset();
    if (awayFor > std::chrono::milliseconds::zero())
      comeBackAt = Clock::now() + awayFor;
    changed.notify_all();
  }

  SimulatedController& controller;
  std::mutex mutex;
  std::condition_variable changed;
  bool away = false;
  std::optional<Clock::time_point> comeBackAt;
  unsigned generation = 0;  // counts the vanishes: a port opened before one is dead
  bool held = false;        // a port is open; a second open is refused
};

namespace {

using std::chrono::milliseconds;

const std::string kPortPath(InProcessLine::kPortName);

class InProcessPort final : public link::SerialDevice {
 public:
  explicit InProcessPort(std::shared_ptr<InProcessWire> wire)
      : wire_(std::move(wire)), generation_(wire_->generation) {}
  ~InProcessPort() override {
    const std::lock_guard lock(wire_->mutex);
    Close();
  }
  InProcessPort(const InProcessPort&) = delete;
  InProcessPort& operator=(const InProcessPort&) = delete;

  // A wire has no line settings to refuse.
  bool Configure() override {
    const std::lock_guard lock(wire_->mutex);
    return EnsureOpen();
  }

  bool Reopen() override {
    const std::lock_guard lock(wire_->mutex);
    Close();
    return EnsureOpen();
  }

  const std::string& path() const override { return kPortPath; }

  int Read(std::span<std::uint8_t> dst) override {
    std::unique_lock lock(wire_->mutex);
    if (!EnsureOpen())
      return -1;
    const auto total = Clock::now() + link::kReadTotalConstant +
                       link::kReadTotalPerByte * static_cast<int>(dst.size());
    std::size_t got = 0;
    Clock::time_point lastByte{};
    for (;;) {
      if (cancelled_)
        return -1;
      if (Vanished()) {
        Close();
        return -1;
      }
      const auto now = Clock::now();
      const std::size_t taken = wire_->controller.TakeOutput(now, dst.subspan(got));
      if (taken > 0) {
        got += taken;
        lastByte = now;
      }
      if (got == dst.size())
        return static_cast<int>(got);
      const auto deadline =
          got == 0 ? total : std::min(total, lastByte + link::kReadIntervalTimeout);
      if (now >= deadline)
        return static_cast<int>(got);
      const auto nextByte = wire_->controller.NextOutputDue();
      wire_->changed.wait_until(lock, nextByte ? std::min(deadline, *nextByte) : deadline);
    }
  }

  // The controller takes the bytes at once, so a write never waits.
  bool Write(std::span<const std::uint8_t> src) override {
    const std::lock_guard lock(wire_->mutex);
    if (cancelled_ || !EnsureOpen())
      return false;
    wire_->controller.Receive(src, Clock::now());
    if (wire_->controller.TakeVanish())
      wire_->GoAway(wire_->controller.faults().vanishFor);
    return true;
  }

  // What has arrived and was not read yet; bytes still on their way come later, as on a port.
  bool Purge() override {
    const std::lock_guard lock(wire_->mutex);
    if (!EnsureOpen())
      return false;
    std::array<std::uint8_t, link::kPacketBufferSize> discarded{};
    while (wire_->controller.TakeOutput(Clock::now(), discarded) > 0) {
    }
    return true;
  }

  bool Pause(milliseconds duration) override {
    std::unique_lock lock(wire_->mutex);
    return !wire_->changed.wait_until(lock, Clock::now() + duration, [this] { return cancelled_; });
  }

  void Cancel() override {
    const std::lock_guard lock(wire_->mutex);
    cancelled_ = true;
    wire_->changed.notify_all();
  }

  void Resume() override {
    const std::lock_guard lock(wire_->mutex);
    cancelled_ = false;
  }

 private:
  // Hold the wire's mutex, as every call below does.
  bool Vanished() const { return open_ && generation_ != wire_->generation; }

  // A port that vanished is closed by the call that finds it gone; the next call opens it
  // again, once the line is back.
  bool EnsureOpen() {
    if (Vanished()) {
      Close();
      return false;
    }
    if (open_)
      return true;
    wire_->ComeBackWhenDue(Clock::now());
    if (wire_->away || wire_->held)
      return false;
    open_ = true;
    wire_->held = true;
    generation_ = wire_->generation;
    return true;
  }

  void Close() {
    if (open_)
      wire_->held = false;
    open_ = false;
  }

  std::shared_ptr<InProcessWire> wire_;
  unsigned generation_;
  bool open_ = false;
  bool cancelled_ = false;
};

class InProcessPorts final : public link::SerialPorts {
 public:
  explicit InProcessPorts(std::shared_ptr<InProcessWire> wire) : wire_(std::move(wire)) {}

  std::vector<std::string> List() override { return {kPortPath}; }

  std::unique_ptr<link::SerialDevice> Open(const std::string& path) override {
    if (path != kPortPath)
      return nullptr;
    auto port = std::make_unique<InProcessPort>(wire_);
    return port->Reopen() ? std::move(port) : nullptr;
  }

 private:
  std::shared_ptr<InProcessWire> wire_;
};

}  // namespace

InProcessLine::InProcessLine(SimulatedController& controller)
    : wire_(std::make_shared<InProcessWire>(controller)),
      ports_(std::make_unique<InProcessPorts>(wire_)) {}

InProcessLine::~InProcessLine() = default;

link::SerialPorts& InProcessLine::ports() {
  return *ports_;
}

void InProcessLine::Vanish(std::chrono::milliseconds away) {
  const std::lock_guard lock(wire_->mutex);
  if (!wire_->away)
    wire_->GoAway(away);
}

void InProcessLine::ComeBack() {
  const std::lock_guard lock(wire_->mutex);
  wire_->away = false;
  wire_->comeBackAt.reset();
}

bool InProcessLine::vanished() const {
  const std::lock_guard lock(wire_->mutex);
  wire_->ComeBackWhenDue(Clock::now());
  return wire_->away;
}

}  // namespace qelvo::sim
