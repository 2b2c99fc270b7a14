/*
 * Implements `qelvo sim` with --seconds handed to ParseSimOptions as an extra option row. The
 * simulated controller is served on a pseudo-terminal, and its port path is printed before the
 * command waits for a stop signal or the time limit.
 */
#include <charconv>
#include <ostream>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "cli/stop_signals.h"
#include "sim/options.h"
#include "sim/pty_server.h"

namespace qelvo::cli {
namespace {

constexpr std::string_view kSeconds = "--seconds";
constexpr std::string_view kSecondsNeeds = "a positive whole number";

}  // namespace

int RunSim(CommandContext& context) {
  // --seconds N ends the run by itself (scripts and tests); the rest are simulator options.
  int seconds = 0;
  command_line::Option secondsRow{
      .name = kSeconds,
      .takes = command_line::Takes::Value,
      .needs = kSecondsNeeds,
      .set = [&seconds](std::string_view value, std::string& error) {
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (ec == std::errc() && end == value.data() + value.size() && seconds > 0)
          return true;
        error = command_line::NeedsValue(kSeconds, kSecondsNeeds);
        return false;
      }};
  sim::SimOptionsResult parsed = sim::ParseSimOptions(context.words, {std::move(secondsRow)});
  if (!parsed.ok())
    return UsageError(context, parsed.error);

  // Stop signals are blocked before the server's thread starts, so that Wait receives them.
  BlockedStopSignals signals;
  auto controller = sim::MakeController(parsed.options);
  auto started = sim::PtyServer::Start(*controller, parsed.options.linkPath);
  if (!started.server) {
    context.err << "Cannot start the simulated controller: " << started.error << "\n";
    return kExitFailure;
  }
  // std::endl flushes the stream, so a script reading the path sees it before the command blocks.
  context.out << started.server->PortPath() << std::endl;
  signals.Wait(seconds);
  return kExitSuccess;
}

}  // namespace qelvo::cli
