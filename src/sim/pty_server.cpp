/*
 * Serves a simulated controller over the master side of a pseudo-terminal from a background
 * thread, and makes the port vanish and come back on request or on a timer. Start opens the first
 * terminal and starts Run, which loops: it takes the pending request under the mutex, acts on it,
 * pushes due controller output, then ppolls the wake eventfd, the master and an inotify watch on
 * the slave. Other threads reach the thread only through the mutex-guarded fields plus a write to
 * the eventfd, and wait on changed_ for away_ to flip. The descriptors, timers and unsent bytes
 * are touched by the serving thread alone.
 */
#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include "text/system_error.h"

namespace qelvo::sim {
namespace {

// How long Vanish and ComeBack wait for the thread to flip away_ before they return false.
constexpr std::chrono::milliseconds kRequestTimeout{2000};
// After a failed reopen, the next attempt comes this long later.
constexpr std::chrono::milliseconds kComeBackRetry{100};
// Should the master ever report a hang-up, it is left alone this long rather than polled in
// a busy loop.
constexpr std::chrono::milliseconds kQuietAfterHangUp{10};
// Bytes moved per read of the master and per batch taken from the controller.
constexpr std::size_t kReadChunk = 256;
// The new link is made under this suffix and then renamed over the real path.
constexpr const char* kLinkTempSuffix = ".new";

// lstat looks at the link itself, so a link whose target is gone still exists and counts as a
// link; exists is false only when nothing is at the path.
bool IsSymlink(const std::string& path, bool& exists) {
  struct stat info {};
  exists = ::lstat(path.c_str(), &info) == 0;
  return exists && S_ISLNK(info.st_mode);
}

// readlink does not add a terminator, so the returned size bounds the string; an error or an empty
// target gives an empty string.
std::string LinkTarget(const std::string& path) {
  std::array<char, PATH_MAX> target{};
  const ssize_t size = ::readlink(path.c_str(), target.data(), target.size() - 1);
  return size > 0 ? std::string(target.data(), static_cast<std::size_t>(size)) : std::string();
}

// Points the link at the slave in one step, so that a client never finds it missing.
bool PointLink(const std::string& linkPath, const std::string& slavePath, std::string& error) {
  // Only a non-link is refused: a missing path, or a link pointing anywhere, gets replaced.
  bool exists = false;
  if (!IsSymlink(linkPath, exists) && exists) {
    error = linkPath + " exists and is not a symbolic link; it is left as it is";
    return false;
  }
  // A leftover temp link would make symlink fail, so it is removed first; rename then swaps the
  // link in one step.
  const std::string temp = linkPath + kLinkTempSuffix;
  ::unlink(temp.c_str());
  if (::symlink(slavePath.c_str(), temp.c_str()) != 0) {
    error = text::SystemErrorText("cannot create the link " + temp, errno);
    return false;
  }
  // On failure the temp link is removed so that no stray one is left beside the real path.
  if (::rename(temp.c_str(), linkPath.c_str()) != 0) {
    error = text::SystemErrorText("cannot create the link " + linkPath, errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Only a link that still points at our slave is ours to remove.
void RemoveLink(const std::string& linkPath, const std::string& slavePath) {
  // An empty link path means no link was made; a link pointed elsewhere since is left alone.
  bool exists = false;
  if (!linkPath.empty() && IsSymlink(linkPath, exists) && LinkTarget(linkPath) == slavePath) {
    ::unlink(linkPath.c_str());
  }
}

// Raw mode on the slave: no echo, no line editing and no byte translation between master and
// client, with both speeds set to 19200.
bool MakeRaw(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) {
    return false;
  }
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B19200);
  ::cfsetospeed(&settings, B19200);
  return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

// The eventfd must exist before the thread, which polls it. OpenTerminal runs before the thread
// starts, so firstSlavePath_ is set once and PortPath reads it without the lock. The thread holds
// a raw pointer, which is fine because the destructor joins it before any member goes.
PtyServer::StartResult PtyServer::Start(SimulatedController& controller,
                                        const std::string& linkPath) {
  std::unique_ptr<PtyServer> server(new PtyServer(controller, linkPath));
  std::string error;
  server->wake_.reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!server->wake_.valid()) {
    return {nullptr, text::SystemErrorText("cannot create an event descriptor", errno)};
  }
  if (!server->OpenTerminal(error)) {
    return {nullptr, error};
  }
  server->firstSlavePath_ = server->slavePath_;
  server->thread_ = std::thread([s = server.get()] { s->Run(); });
  return {std::move(server), {}};
}

PtyServer::PtyServer(SimulatedController& controller, std::string linkPath)
    : controller_(controller), linkPath_(std::move(linkPath)) {}

// stop_ is set under the lock and then the eventfd is written, so a thread blocked in ppoll
// without a timeout returns and sees stop_ at the top of its loop. The terminal is closed only
// after the join, so the thread never uses a closed descriptor.
PtyServer::~PtyServer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  if (thread_.joinable()) {
    thread_.join();
  }
  CloseTerminal();
}

// Without a link, clients keep the first slave path even after a come-back has made a new slave.
std::string PtyServer::PortPath() const {
  return linkPath_.empty() ? firstSlavePath_ : linkPath_;
}

std::string PtyServer::SlavePath() const {
  std::lock_guard lock(mutex_);
  return slavePath_;
}

bool PtyServer::vanished() const {
  std::lock_guard lock(mutex_);
  return away_;
}

std::string PtyServer::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

// With away at zero or below, no timer is set and the port stays away until ComeBack.
bool PtyServer::Vanish(std::chrono::milliseconds away) {
  return Ask(Request::Vanish, away, true);
}

bool PtyServer::ComeBack() {
  return Ask(Request::ComeBack, {}, false);
}

// The predicate is checked under the mutex first, so this returns true at once when the port is
// already in the asked state.
bool PtyServer::WaitFor(bool away, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return away_ == away; });
}

// A request overwrites one the thread has not yet taken, so only the latest is carried out. When
// the port is already as asked, the thread ignores the request and WaitFor returns true at once.
bool PtyServer::Ask(Request request, std::chrono::milliseconds away, bool expectAway) {
  {
    std::lock_guard lock(mutex_);
    request_ = request;
    requestedAway_ = away;
  }
  Wake();
  return WaitFor(expectAway, kRequestTimeout);
}

// The eventfd adds 1 to its counter, and any count makes it readable, so several wakes before the
// thread drains it give one wake-up.
void PtyServer::Wake() const {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_.get(), &one, sizeof one);
}

bool PtyServer::OpenTerminal(std::string& error) {
  // The master is non-blocking, so the read and write loops stop at EAGAIN instead of stalling the
  // thread.
  link::UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!master.valid()) {
    error = text::SystemErrorText("cannot create a pseudo-terminal", errno);
    return false;
  }
  // grantpt and unlockpt must come before the slave can be opened; ptsname_r gives its path.
  std::array<char, PATH_MAX> name{};
  if (::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0 ||
      ::ptsname_r(master.get(), name.data(), name.size()) != 0) {
    error = text::SystemErrorText("cannot unlock the pseudo-terminal", errno);
    return false;
  }
  const std::string slavePath = name.data();
  link::UniqueFd slave(::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!slave.valid()) {
    error = text::SystemErrorText("cannot open " + slavePath, errno);
    return false;
  }
  if (!MakeRaw(slave.get())) {
    error = text::SystemErrorText("cannot set " + slavePath + " to raw mode", errno);
    return false;
  }
  // Watched only after our own open, so every close seen is a client's.
  link::UniqueFd closeWatch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  // Without inotify, or if the watch fails, the server runs with no close watch and never clears
  // exclusive mode.
  if (closeWatch.valid() && ::inotify_add_watch(closeWatch.get(), slavePath.c_str(),
                                                IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
    closeWatch.reset();
  }
  // On any failure, the local descriptors close the new pty as they go out of scope, and the
  // members keep their old values.
  if (!linkPath_.empty() && !PointLink(linkPath_, slavePath, error)) {
    return false;
  }
  // Members change only after every step has succeeded. Unsent bytes belonged to the old terminal,
  // and so did the quiet period, so both are dropped.
  master_ = std::move(master);
  slave_ = std::move(slave);
  closeWatch_ = std::move(closeWatch);
  unsent_.clear();
  masterQuietUntil_.reset();
  // slavePath_ and away_ are read by other threads, so they are set under the lock.
  std::lock_guard lock(mutex_);
  slavePath_ = slavePath;
  away_ = false;
  return true;
}

// The link goes first: once the master is closed, a client sees the hang-up and may at once
// try to reopen the link, which must then be gone, not point at a dead (or reused) pty.
void PtyServer::CloseTerminal() {
  std::string slavePath;
  {
    std::lock_guard lock(mutex_);
    // Emptying slavePath_ makes SlavePath() return empty while the port is away.
    slavePath = std::exchange(slavePath_, {});
  }
  RemoveLink(linkPath_, slavePath);
  closeWatch_.reset();
  master_.reset();
  slave_.reset();
}

// The port is reported away before the master closes: a client that sees the hang-up must
// find vanished() true, or whoever plugs the port back in on that news misses it.
void PtyServer::GoAway(std::chrono::milliseconds away) {
  {
    std::lock_guard lock(mutex_);
    away_ = true;
  }
  CloseTerminal();
  controller_.ResetLine();
  comeBackAt_.reset();
  // A timer is set only for a positive away; otherwise only ComeBack brings the port back.
  if (away > std::chrono::milliseconds::zero()) {
    comeBackAt_ = Clock::now() + away;
  }
  // Waiters are notified only after the terminal is closed and the timer set.
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

// OpenTerminal leaves away_ true when it fails, so Run keeps calling this each time comeBackAt_
// passes, every kComeBackRetry. The latest error is kept for lastError(). On success the timer is
// cleared, so no further tries are made.
void PtyServer::TryComeBack() {
  std::string error;
  if (OpenTerminal(error)) {
    comeBackAt_.reset();
    std::lock_guard lock(mutex_);
    lastError_.clear();
    changed_.notify_all();
    return;
  }
  comeBackAt_ = Clock::now() + kComeBackRetry;
  std::lock_guard lock(mutex_);
  lastError_ = error;
}

void PtyServer::Run() {
  for (;;) {
    // The request is taken with exchange, so each is handled once; the state is copied under the
    // lock and acted on outside it.
    Request request = Request::None;
    std::chrono::milliseconds away{0};
    bool isAway = false;
    {
      std::lock_guard lock(mutex_);
      if (stop_) {
        return;
      }
      request = std::exchange(request_, Request::None);
      away = requestedAway_;
      isAway = away_;
    }
    // A Vanish while already away is dropped. Take Vanish(500ms) at t: the port reopens on the
    // first turn at or after t+500ms, and if that fails it tries again 100 ms later.
    if (request == Request::Vanish && !isAway) {
      GoAway(away);
    } else if ((request == Request::ComeBack && isAway) ||
               (isAway && comeBackAt_ && Clock::now() >= *comeBackAt_)) {
      TryComeBack();
    }
    // Runs every turn, so due output goes out even when the loop woke for some other reason.
    ServeOutput();
    if (masterQuietUntil_ && Clock::now() >= *masterQuietUntil_) {
      masterQuietUntil_.reset();
    }

    std::array<pollfd, 3> fds{};
    nfds_t count = 0;
    fds[count++] = {wake_.get(), POLLIN, 0};
    // A hung-up master keeps reporting POLLHUP and would spin this loop, so it is left out of the
    // poll while quiet. POLLOUT is asked for only while bytes wait, because an idle master is
    // always writable.
    const int masterIndex = master_.valid() && !masterQuietUntil_ ? static_cast<int>(count) : -1;
    if (masterIndex >= 0) {
      fds[count++] = {master_.get(), static_cast<short>(POLLIN | (unsent_.empty() ? 0 : POLLOUT)),
                      0};
    }
    const int watchIndex = closeWatch_.valid() ? static_cast<int>(count) : -1;
    if (watchIndex >= 0) {
      fds[count++] = {closeWatch_.get(), POLLIN, 0};
    }

    // With no deadline, ppoll gets a null timeout and blocks until an event or a wake.
    const auto wait = NextWait();
    timespec timeout{};
    if (wait) {
      // The wait is split into seconds and nanoseconds: 1,500,000,000 ns gives 1 s and 500,000,000
      // ns.
      timeout.tv_sec = static_cast<time_t>(wait->count() / 1'000'000'000);
      timeout.tv_nsec = static_cast<long>(wait->count() % 1'000'000'000);
    }
    // On any error, such as EINTR, the loop starts over and checks stop_ again.
    if (::ppoll(fds.data(), count, wait ? &timeout : nullptr, nullptr) < 0) {
      continue;  // EINTR
    }
    // Reading the eventfd resets its counter, so the next ppoll does not return at once.
    if ((fds[0].revents & POLLIN) != 0) {
      std::uint64_t value = 0;
      [[maybe_unused]] const ssize_t got = ::read(wake_.get(), &value, sizeof value);
    }
    if (masterIndex >= 0) {
      const short events = fds[masterIndex].revents;
      // Readable data comes first; a hang-up with nothing to read starts the quiet period.
      if ((events & POLLIN) != 0) {
        ServeInput();
      } else if ((events & (POLLHUP | POLLERR)) != 0) {
        masterQuietUntil_ = Clock::now() + kQuietAfterHangUp;
      }
    }
    if (watchIndex >= 0 && (fds[watchIndex].revents & POLLIN) != 0) {
      ClearExclusiveAfterClose();
    }
  }
}

// The time until the earliest of three deadlines: the controller's next output, the come-back time
// and the end of the quiet period. The controller's output counts only while the master is open
// and nothing is unsent, since unsent bytes wait for POLLOUT instead. A deadline already past
// gives zero, and no deadline at all gives nullopt.
std::optional<std::chrono::nanoseconds> PtyServer::NextWait() const {
  std::optional<Clock::time_point> wakeAt;
  const auto earliest = [&](Clock::time_point when) {
    if (!wakeAt || when < *wakeAt) {
      wakeAt = when;
    }
  };
  if (master_.valid() && unsent_.empty()) {
    if (const auto due = controller_.NextOutputDue()) {
      earliest(*due);
    }
  }
  if (comeBackAt_) {
    earliest(*comeBackAt_);
  }
  if (masterQuietUntil_) {
    earliest(*masterQuietUntil_);
  }
  if (!wakeAt) {
    return std::nullopt;
  }
  return std::max(std::chrono::nanoseconds::zero(), *wakeAt - Clock::now());
}

// Reads until read returns 0 or fails (EAGAIN once the non-blocking master is empty), handing each
// chunk to the controller with its arrival time. When that input raises the vanish fault, the
// terminal closes at once, and any bytes still unread go with the master.
void PtyServer::ServeInput() {
  std::array<std::uint8_t, kReadChunk> buffer{};
  for (;;) {
    const ssize_t got = ::read(master_.get(), buffer.data(), buffer.size());
    if (got <= 0) {
      return;
    }
    controller_.Receive(std::span(buffer.data(), static_cast<std::size_t>(got)), Clock::now());
    if (controller_.TakeVanish()) {
      GoAway(controller_.faults().vanishFor);
      return;
    }
  }
}

// A new batch of at most kReadChunk due bytes is taken only once the last one is fully written,
// which keeps the bytes in order. A partial write leaves the rest for a later turn; a failed write
// keeps them all.
void PtyServer::ServeOutput() {
  if (!master_.valid()) {
    return;
  }
  if (unsent_.empty()) {
    std::array<std::uint8_t, kReadChunk> due{};
    const std::size_t count = controller_.TakeOutput(Clock::now(), due);
    unsent_.assign(due.begin(), due.begin() + static_cast<long>(count));
  }
  if (unsent_.empty()) {
    return;
  }
  const ssize_t written = ::write(master_.get(), unsent_.data(), unsent_.size());
  if (written > 0) {
    unsent_.erase(unsent_.begin(), unsent_.begin() + written);
  }
}

// A client that took the port exclusively and closed it (or died) must not lock the next
// one out: on a real port the exclusive flag ends with the last close, but here our own
// descriptor keeps the terminal open.
void PtyServer::ClearExclusiveAfterClose() {
  // Any event counts as a client's close, so only their arrival matters. Reading until the
  // non-blocking inotify descriptor is empty stops it from reporting again at the next poll.
  alignas(inotify_event) std::array<char, 4096> events{};
  bool closed = false;
  for (;;) {
    const ssize_t got = ::read(closeWatch_.get(), events.data(), events.size());
    if (got <= 0) {
      break;
    }
    closed = true;
  }
  if (closed && slave_.valid()) {
    ::ioctl(slave_.get(), TIOCNXCL);
  }
}

}  // namespace qelvo::sim
