/*
 * Implements `qelvo sim` by taking --seconds N out of the words itself and passing the other words
 * to ParseSimOptions. It then starts a simulated controller on a pseudo-terminal server and prints
 * the server's port path. Finally it waits in BlockedStopSignals for a stop signal or the given
 * number of seconds.
 */
#include <charconv>
#include <ostream>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/stop_signals.h"
#include "sim/options.h"
#include "sim/pty_server.h"

namespace qelvo::cli {
int RunSim(CommandContext& context) {
  // --seconds N ends the run by itself (scripts and tests); the rest are simulator options.
  int seconds = 0;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < context.words.size(); ++i) {
    // A --seconds that ends the words has no value, so it is not taken here and goes on to the
    // simulator options.
    if (context.words[i] == "--seconds" && i + 1 < context.words.size()) {
      const std::string& value = context.words[++i];
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (ec != std::errc() || end != value.data() + value.size() || seconds <= 0)
        return UsageError(context, "sim", "--seconds needs a positive whole number");
    } else {
      words.push_back(context.words[i]);
    }
  }
  sim::SimOptionsResult parsed = sim::ParseSimOptions(words);
  if (!parsed.ok())
    return UsageError(context, "sim", parsed.error);

  BlockedStopSignals signals;
  auto controller = sim::MakeController(parsed.options);
  auto started = sim::PtyServer::Start(*controller, parsed.options.linkPath);
  if (!started.server) {
    context.err << "Cannot start the simulated controller: " << started.error << "\n";
    return kExitFailure;
  }
  context.out << started.server->PortPath() << std::endl;
  signals.Wait(seconds);
  return kExitSuccess;
}

}  // namespace qelvo::cli
