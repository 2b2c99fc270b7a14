/*
 * Holds SIGINT and SIGTERM back on POSIX by blocking them in the calling thread's signal mask,
 * then takes them synchronously with sigwait or sigtimedwait instead of through a handler.
 * BlockedStopSignals puts the earlier mask back when it goes, and TakeStopRequest polls the same
 * set in short slices. IgnoredBrokenPipe sets SIGPIPE to be ignored and restores the earlier
 * action afterwards.
 */
#include <signal.h>
#include <time.h>

#include "cli/stop_signals.h"

namespace qelvo::cli {
namespace {

constexpr long kNanosecondsPerMillisecond = 1'000'000;
constexpr long kMillisecondsPerSecond = 1000;

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

struct BlockedStopSignals::State {
  sigset_t set = StopSignals();
  sigset_t previous{};
};

BlockedStopSignals::BlockedStopSignals() : state_(std::make_unique<State>()) {
  // The previous mask is saved so the destructor restores exactly it, rather than just unblocking
  // the two signals.
  pthread_sigmask(SIG_BLOCK, &state_->set, &state_->previous);
}

BlockedStopSignals::~BlockedStopSignals() {
  pthread_sigmask(SIG_SETMASK, &state_->previous, nullptr);
}

void BlockedStopSignals::Wait(int seconds) const {
  if (seconds > 0) {
    const timespec limit{seconds, 0};
    sigtimedwait(&state_->set, nullptr, &limit);
  } else {
    int signal = 0;
    sigwait(&state_->set, &signal);
  }
}

bool TakeStopRequest(std::chrono::milliseconds slice) {
  const sigset_t set = StopSignals();
  // The slice is split into seconds and nanoseconds: 50 ms gives 0 s and 50,000,000 ns, and 1500
  // ms gives 1 s and 500,000,000 ns.
  const timespec limit{
      static_cast<time_t>(slice.count() / kMillisecondsPerSecond),
      static_cast<long>(slice.count() % kMillisecondsPerSecond) * kNanosecondsPerMillisecond};
  return sigtimedwait(&set, nullptr, &limit) >= 0;
}

struct IgnoredBrokenPipe::State {
  struct sigaction previous {};
};

IgnoredBrokenPipe::IgnoredBrokenPipe() : state_(std::make_unique<State>()) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &state_->previous);
}

IgnoredBrokenPipe::~IgnoredBrokenPipe() {
  sigaction(SIGPIPE, &state_->previous, nullptr);
}

}  // namespace qelvo::cli
