#include "cli/stop_signals.h"

namespace qelvo::cli {
namespace {

// How often the watcher looks whether it is to finish; its destructor waits at most this.
constexpr std::chrono::milliseconds kWatchSlice{50};

}  // namespace

StopSignalWatcher::StopSignalWatcher(std::function<void()> onStop)
    : onStop_(std::move(onStop)), thread_(&StopSignalWatcher::Run, this) {}

StopSignalWatcher::~StopSignalWatcher() {
  finishing_ = true;
  thread_.join();
}

void StopSignalWatcher::Run() {
  while (!finishing_) {
    if (!TakeStopRequest(kWatchSlice))
      continue;
    {
      std::lock_guard lock(mutex_);
      stopRequested_ = true;
    }
    wake_.notify_all();
    if (onStop_)
      onStop_();
    return;
  }
}

bool StopSignalWatcher::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return wake_.wait_until(lock, deadline, [this] { return stopRequested_; });
}

bool StopSignalWatcher::StopRequested() const {
  std::lock_guard lock(mutex_);
  return stopRequested_;
}

}  // namespace qelvo::cli
