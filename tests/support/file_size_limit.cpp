/*
 * While the object lives, the soft RLIMIT_FSIZE caps file size and SIGXFSZ is ignored, so an
 * oversized write fails instead of ending the process.
 */
#include "support/file_size_limit.h"

namespace qelvo::test_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) : signal_(::signal(SIGXFSZ, SIG_IGN)) {
  ::getrlimit(RLIMIT_FSIZE, &before_);
  rlimit limited = before_;
  limited.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &before_);
  ::signal(SIGXFSZ, signal_);
}

}  // namespace qelvo::test_support
