/*
 * Implements `qelvo ports`, printing each serial port path the machine lists, one per line; any
 * argument is a usage error.
 */
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "link/serial_ports.h"

namespace qelvo::cli {

int RunPorts(CommandContext& context) {
  if (!context.words.empty())
    return UsageError(context, "takes no arguments");
  for (const std::string& path : link::MachineSerialPorts()->List())
    context.out << path << "\n";
  return kExitSuccess;
}

}  // namespace qelvo::cli
