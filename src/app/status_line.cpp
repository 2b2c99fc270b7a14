/*
 * Maps a Read or Write status to its shared text, green for both successes, red otherwise.
 */
#include "app/status_line.h"

namespace qelvo::app {

StatusLook LookOf(Status status) {
  const bool success = status == Status::kReadSuccess || status == Status::kWriteSuccess;
  return {text::StatusText(status), success ? ui::kSuccessGreen : ui::kFailureRed};
}

}  // namespace qelvo::app
