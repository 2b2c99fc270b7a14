#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/terminal.h"

namespace qelvo::cli {

// A POSIX terminal takes UTF-8 and escape sequences as it is.
struct TerminalSession::State {};

TerminalSession::TerminalSession() = default;
TerminalSession::~TerminalSession() = default;

bool StandardOutputRedrawsInPlace() {
  return ::isatty(STDOUT_FILENO) == 1;
}

TerminalSize StandardOutputTerminalSize() {
  TerminalSize size;
  winsize window{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0)
    size = {window.ws_row, window.ws_col};
  return size;
}

}  // namespace qelvo::cli
