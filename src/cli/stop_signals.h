#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The requests to stop a command: SIGINT and SIGTERM on POSIX (stop_signals_posix.cpp);
// Ctrl+C, Ctrl+Break and closing the console on Windows (stop_signals_win32.cpp).

namespace qelvo::cli {

// Holds the stop requests back while alive, so that they can be waited for instead of ending
// the program before its port, its simulated controller and its files are cleaned up. Made
// before any thread starts, so that every thread of the command inherits the block. On
// Windows, a console being closed waits for this to go, so the logs are finished first.
class BlockedStopSignals {
 public:
  BlockedStopSignals();
  ~BlockedStopSignals();
  BlockedStopSignals(const BlockedStopSignals&) = delete;
  BlockedStopSignals& operator=(const BlockedStopSignals&) = delete;

  // Waits for a stop request, or for `seconds` when positive.
  void Wait(int seconds) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Waits at most `slice` for a stop request held back by a BlockedStopSignals, and takes it;
// true when one came.
bool TakeStopRequest(std::chrono::milliseconds slice);

// Takes the held-back stop requests on a thread of its own while alive, so that a command busy
// in a long exchange hears them at once: at the first one it calls `onStop` from that thread
// (to cancel the exchange) and wakes WaitUntil.
class StopSignalWatcher {
 public:
  explicit StopSignalWatcher(std::function<void()> onStop);
  ~StopSignalWatcher();
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;

  // Waits until `deadline`; true when a stop request came (also one that came before).
  bool WaitUntil(std::chrono::steady_clock::time_point deadline);
  bool StopRequested() const;

 private:
  void Run();

  std::function<void()> onStop_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;
  std::atomic<bool> finishing_{false};
  std::thread thread_;
};

// Keeps output into a closed pipe (`qelvo monitor | head`) a failed write while alive, instead
// of the end of the program before its log is renamed into place: POSIX ignores SIGPIPE,
// Windows has no such signal.
class IgnoredBrokenPipe {
 public:
  IgnoredBrokenPipe();
  ~IgnoredBrokenPipe();
  IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
  IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qelvo::cli
