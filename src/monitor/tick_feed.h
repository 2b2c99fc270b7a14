#pragma once

#include <chrono>

#include "link/controller_data.h"
#include "monitor/monitor_tick.h"

namespace qelvo::monitor {

// One tick as the monitor page has just shown it.
struct ShownTick {
  const TickTexts& texts;             // with the fault names picked
  const link::MonitorBuffer& buffer;  // what the texts were built from
  // When the tick began, on the wall clock and since the monitor started.
  std::chrono::system_clock::time_point wallTime;
  std::chrono::steady_clock::duration sinceStart;
};

// Whoever follows the monitor beside its page: the trend and the recording. Called on the
// user-interface thread only.
class TickFollower {
 public:
  virtual ~TickFollower() = default;
  virtual void OnMonitorStarted() = 0;
  virtual void OnTickShown(const ShownTick& tick) = 0;
  // The page was left (or the window closed): no tick follows until the next start.
  virtual void OnMonitorStopped() = 0;
};

// Where the monitor page hands each tick it shows, and where a follower picks them up. It lives
// for the run, so that the page and its follower need not know each other; user-interface
// thread only.
class TickFeed {
 public:
  // nullptr: nobody follows.
  void Follow(TickFollower* follower) { follower_ = follower; }

  // The page's side. Started and Stopped reach the follower only on a change.
  void Started();
  void Shown(const ShownTick& tick);
  void Stopped();

  bool running() const { return running_; }

 private:
  TickFollower* follower_ = nullptr;
  bool running_ = false;
};

}  // namespace qelvo::monitor
