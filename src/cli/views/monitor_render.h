#pragma once

#include <string>

#include "cli/terminal.h"
#include "monitor/monitor_view.h"
#include "monitor/tick_stamp.h"

namespace qelvo::cli {

// The whole screen of a terminal, drawn over the last one in place: a heading, the status,
// the active faults, and the items with their values in as many columns as keep them on
// one screen and fit its width.
std::string TerminalFrame(const monitor::MonitorView& view, const monitor::TickStamp& stamp,
                          TerminalSize size, bool firstFrame);

// One tick as one line, for output that is no terminal:
// "TIME +MSms Success! | Name=value | ... | Faults: A, B".
std::string PlainLine(const monitor::MonitorView& view, const monitor::TickStamp& stamp);

}  // namespace qelvo::cli
