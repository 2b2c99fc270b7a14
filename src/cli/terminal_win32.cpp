/*
 * Prepares a Windows console for UTF-8 and escape-sequence output, and reads its state.
 * TerminalSession records the output code page and console mode, switches them, and restores only
 * what it recorded and changed. The free functions read the console mode and visible window size
 * of standard output.
 */
#include <windows.h>

#include "cli/terminal.h"

namespace qelvo::cli {
namespace {

HANDLE StandardOutput() {
  return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

}  // namespace

// The console belongs to whoever started the program too, so what is changed here is put back.
struct TerminalSession::State {
  UINT codePage = 0;  // 0: no console
  DWORD mode = 0;
  bool modeChanged = false;
};

TerminalSession::TerminalSession() : state_(std::make_unique<State>()) {
  // GetConsoleOutputCP returns 0 when the process has no console, and that 0 also skips the
  // restore in the destructor.
  state_->codePage = ::GetConsoleOutputCP();
  if (state_->codePage != 0)
    ::SetConsoleOutputCP(CP_UTF8);
  if (::GetConsoleMode(StandardOutput(), &state_->mode) != FALSE)
    state_->modeChanged =
        ::SetConsoleMode(StandardOutput(), state_->mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

TerminalSession::~TerminalSession() {
  if (state_->modeChanged)
    ::SetConsoleMode(StandardOutput(), state_->mode);
  if (state_->codePage != 0)
    ::SetConsoleOutputCP(state_->codePage);
}

bool StandardOutputRedrawsInPlace() {
  DWORD mode = 0;
  return ::GetConsoleMode(StandardOutput(), &mode) != FALSE &&
         (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

TerminalSize StandardOutputTerminalSize() {
  TerminalSize size;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(StandardOutput(), &info) != FALSE) {
    // The window's edges are inclusive, so Top 0 and Bottom 29 give 30 rows.
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (rows > 0 && columns > 0)
      size = {rows, columns};
  }
  return size;
}

}  // namespace qelvo::cli
