#include <ostream>

#include "cli/command.h"
#include "cli/exit_status.h"

namespace qelvo::cli {

// `qelvo sim` serves the controller on a pseudo-terminal for other programs to open; a port
// another Windows program could open needs a virtual COM port driver.
int RunSim(CommandContext& context) {
  context.err << "qelvo sim needs a pseudo-terminal, which Windows does not have: a port other "
                 "programs could open would need a virtual COM port driver. The commands that "
                 "talk to a controller take --simulate, which runs one inside qelvo.\n";
  return kExitFailure;
}

}  // namespace qelvo::cli
