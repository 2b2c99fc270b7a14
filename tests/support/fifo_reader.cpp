#include "support/fifo_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace qelvo::test_support {

FifoReader::FifoReader(std::filesystem::path path) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0600) != 0)
    return;
  // Open before any writer comes, without waiting for one, so that a writer's open never
  // waits for this thread and a writer that comes finds a reader.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ >= 0)
    thread_ = std::thread([this] { Read(); });
}

FifoReader::~FifoReader() {
  Take();
}

std::string FifoReader::Take() {
  if (thread_.joinable()) {
    // A writer of our own that comes and goes: the reader sees the end of the writing even
    // when the code under test never opened the FIFO, or put something else in its place.
    const std::string fifo = "/proc/self/fd/" + std::to_string(fd_);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0)
      ::close(writer);
    thread_.join();
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  return bytes_;
}

void FifoReader::Read() {
  std::array<char, 4096> buffer{};
  for (;;) {
    // A FIFO no writer has opened yet does not report a hang-up: the wait lasts until one
    // has come and gone.
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, -1) < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
      continue;
    if (n <= 0)
      return;
    bytes_.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

}  // namespace qelvo::test_support
