#pragma once

#include <memory>

// The terminal standard output shows on, when it is one: POSIX asks the tty (terminal_posix.cpp),
// Windows the console (terminal_win32.cpp).

namespace qelvo::cli {

struct TerminalSize {
  int rows = 24;
  int columns = 80;
};

// Readies standard output for the program's run, and puts back what it changed when it goes.
// A Windows console is switched to UTF-8 output and to virtual-terminal processing, so that
// the texts and the monitor's escape sequences show as on a POSIX terminal, which needs
// nothing.
class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Whether standard output is a terminal that redraws in place from escape sequences (on
// Windows: a console with virtual-terminal processing on).
bool StandardOutputRedrawsInPlace();

// The size of standard output's terminal now; the usual 24 by 80 when it does not say.
TerminalSize StandardOutputTerminalSize();

}  // namespace qelvo::cli
