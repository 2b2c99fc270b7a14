/*
 * Passes the page's start, shown ticks and stop on to the follower, if there is one. running_
 * drops a repeated start or stop and any tick outside a run.
 */
#include "monitor/tick_feed.h"

namespace qelvo::monitor {

void TickFeed::Started() {
  if (running_)
    return;
  running_ = true;
  if (follower_)
    follower_->OnMonitorStarted();
}

void TickFeed::Shown(const ShownTick& tick) {
  if (running_ && follower_)
    follower_->OnTickShown(tick);
}

void TickFeed::Stopped() {
  if (!running_)
    return;
  running_ = false;
  if (follower_)
    follower_->OnMonitorStopped();
}

}  // namespace qelvo::monitor
