/*
 * Captures descriptor 1 into an anonymous temporary file. The constructor flushes stdout, keeps a
 * duplicate of the old descriptor and points 1 at the file. Take flushes again, restores
 * descriptor 1, reads the file from its start and closes it. Later calls return the same bytes.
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
  // The duplicate keeps the file open after fclose removes the stream.
  capture_ = ::dup(fileno(capture));
  std::fclose(capture);
  saved_ = ::dup(STDOUT_FILENO);
  if (capture_ < 0 || saved_ < 0 || ::dup2(capture_, STDOUT_FILENO) < 0) {
    Take();
  }
}

CapturedStandardOutput::~CapturedStandardOutput() {
  Take();
}

std::string CapturedStandardOutput::Take() {
  std::fflush(stdout);
  if (saved_ >= 0) {
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  if (capture_ >= 0) {
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    // pread works from explicit offsets, so reading starts at 0 even though the writes moved the
    // shared file position to the end.
    for (off_t at = 0; (n = ::pread(capture_, buffer.data(), buffer.size(), at)) > 0; at += n)
      bytes_.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(capture_);
    capture_ = -1;
  }
  return bytes_;
}

}  // namespace qelvo::test_support
