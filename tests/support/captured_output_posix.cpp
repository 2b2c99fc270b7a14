/*
 * Captures standard output on POSIX. The constructor flushes stdout, points descriptor 1 at an
 * anonymous temporary file and keeps a duplicate of the old descriptor. Take flushes, restores
 * descriptor 1, reads everything written and closes the file; later calls return the same bytes.
 * The descriptors are kept in intptr_t fields and cast to int at each call.
 */
#include "support/captured_output.h"

#include <stdio.h>
#include <unistd.h>

#include <array>

namespace qelvo::test_support {

CapturedStandardOutput::CapturedStandardOutput() {
  std::fflush(stdout);
  // An anonymous file: nothing is left behind, and a write never waits for a reader.
  FILE* capture = std::tmpfile();
  if (capture == nullptr)
    return;
  capture_ = ::dup(fileno(capture));
  std::fclose(capture);
  saved_ = ::dup(STDOUT_FILENO);
  // On any failure, Take undoes whatever succeeded, leaving capture_ at kNone so ok() reports
  // false.
  if (capture_ < 0 || saved_ < 0 || ::dup2(static_cast<int>(capture_), STDOUT_FILENO) < 0) {
    Take();
  }
}

CapturedStandardOutput::~CapturedStandardOutput() {
  Take();
}

std::string CapturedStandardOutput::Take() {
  std::fflush(stdout);
  if (saved_ >= 0) {
    ::dup2(static_cast<int>(saved_), STDOUT_FILENO);
    ::close(static_cast<int>(saved_));
    saved_ = kNone;
  }
  if (capture_ >= 0) {
    const int capture = static_cast<int>(capture_);
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    // Reading starts at offset 0 whatever the file position is, and stops at end of file or on an
    // error.
    for (off_t at = 0; (n = ::pread(capture, buffer.data(), buffer.size(), at)) > 0; at += n)
      bytes_.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(capture);
    capture_ = kNone;
  }
  return bytes_;
}

}  // namespace qelvo::test_support
