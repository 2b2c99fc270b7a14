#include <windows.h>

#include "cli/stop_signals.h"

namespace qelvo::cli {
namespace {

constexpr DWORD kMillisecondsPerSecond = 1000;

// The system calls the console's control handler on a thread of its own, at any time; the
// events it signals live as long as the process, so that a late call never finds them gone.
struct StopEvents {
  HANDLE request = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);  // taken by one waiter
  HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

StopEvents& Events() {
  static StopEvents events;
  return events;
}

BOOL WINAPI OnConsoleControl(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      ::SetEvent(Events().request);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The process ends as soon as this returns (or when the system's grace runs out), so
      // the command is let finish its logs first.
      ::SetEvent(Events().request);
      ::WaitForSingleObject(Events().finished, INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

struct BlockedStopSignals::State {};

BlockedStopSignals::BlockedStopSignals() : state_(std::make_unique<State>()) {
  ::ResetEvent(Events().finished);
  ::ResetEvent(Events().request);
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

BlockedStopSignals::~BlockedStopSignals() {
  ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  ::SetEvent(Events().finished);
}

// A member as in the POSIX half, which waits on its own signal set.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void BlockedStopSignals::Wait(int seconds) const {
  ::WaitForSingleObject(Events().request, seconds > 0
                                              ? static_cast<DWORD>(seconds) * kMillisecondsPerSecond
                                              : INFINITE);
}

bool TakeStopRequest(std::chrono::milliseconds slice) {
  return ::WaitForSingleObject(Events().request, static_cast<DWORD>(slice.count())) ==
         WAIT_OBJECT_0;
}

// Writing into a closed pipe fails as a write on Windows; there is no signal to hold back.
struct IgnoredBrokenPipe::State {};

IgnoredBrokenPipe::IgnoredBrokenPipe() = default;
IgnoredBrokenPipe::~IgnoredBrokenPipe() = default;

}  // namespace qelvo::cli
