#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace qelvo::test_support {

// While it lives, no file of this process grows past `bytes`: the system refuses such a write
// as it refuses one on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  sighandler_t signal_;
};

}  // namespace qelvo::test_support
