#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/command.h"
#include "cli/command_words.h"
#include "cli/exit_status.h"
#include "cli/loaded_controller.h"
#include "cli/stop_signals.h"
#include "cli/terminal.h"
#include "cli/views/monitor_render.h"
#include "files/output_target.h"
#include "monitor/monitor_tick.h"
#include "monitor/monitor_view.h"
#include "monitor/tick_csv_log.h"
#include "monitor/tick_schedule.h"
#include "monitor/tick_stamp.h"
#include "text/messages.h"

namespace qelvo::cli {
namespace {

constexpr std::string_view kCount = "--count";
constexpr std::string_view kCountNeeds = "a positive whole number";

struct MonitorOptions {
  ImageSource source;
  long long count = 0;  // 0: until a stop signal
  std::string csvPath;
};

bool ParseCount(std::string_view text, long long& count) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  return ec == std::errc() && end == text.data() + text.size() && count > 0;
}

// Empty once a wrong word is reported.
std::optional<MonitorOptions> TakeMonitorOptions(const CommandContext& context) {
  MonitorOptions options;
  command_line::OptionParser parser({
      {.name = kCount,
       .takes = command_line::Takes::Value,
       .needs = kCountNeeds,
       .set =
           [&options](std::string_view count, std::string& error) {
             if (ParseCount(count, options.count))
               return true;
             error = command_line::NeedsValue(kCount, kCountNeeds);
             return false;
           }},
      FileOption("--csv", "standard output shows the monitor itself", options.csvPath),
  });
  AddConnectionOptions(parser, options.source.connection);
  if (!ReadCommandLine(context, parser))
    return std::nullopt;
  return options;
}

// Only the process's own standard output can be a terminal; a stream a caller hands in is
// written line by line.
bool DrawsOnTerminal(const std::ostream& out) {
  return &out == &std::cout && StandardOutputRedrawsInPlace();
}

}  // namespace

int RunMonitor(CommandContext& context) {
  std::optional<MonitorOptions> options = TakeMonitorOptions(context);
  if (!options)
    return kExitUsage;

  // Before the simulated controller's thread starts, so that only the watcher takes them.
  const BlockedStopSignals signals;
  const IgnoredBrokenPipe brokenPipe;
  std::optional<LoadedImage> loaded = LoadImage(options->source, context.err);
  if (!loaded)
    return kExitFailure;
  const catalogue::DescriptionTables& tables = *loaded->tables;
  link::Link& link = loaded->session->link();
  // A stop signal cancels a waiting exchange, so a silent controller does not hold it up.
  StopSignalWatcher stop([&link] {
    if (link.port != nullptr)
      link.port->Cancel();
  });

  monitor::MonitorView view(tables);
  std::unique_ptr<monitor::TickCsvLog> log;
  std::string error;
  if (!options->csvPath.empty()) {
    log = monitor::TickCsvLog::Create(options->csvPath, view, error);
    if (!log) {
      context.err << error << "\n";
      return kExitFailure;
    }
  }

  const bool terminal = DrawsOnTerminal(context.out);
  monitor::MonitorTick tick;
  bool anyAnswered = false;
  bool logFailed = false;
  long long ticks = 0;
  const auto start = std::chrono::steady_clock::now();
  // The first tick falls due one period after the start, as on the page.
  for (std::int64_t index = 1; options->count == 0 || ticks < options->count;) {
    if (stop.WaitUntil(start + index * monitor::kTickPeriod))
      break;
    const monitor::TickStamp stamp = monitor::MakeTickStamp(
        std::chrono::system_clock::now(), std::chrono::steady_clock::now() - start);
    const monitor::TickTexts texts = tick.RunTick(link, tables);
    // A tick the stop signal broke off shows a failure that is none.
    if (stop.StopRequested())
      break;
    anyAnswered = anyAnswered || texts.answered;
    view.Update(texts, tick.buffer());
    if (terminal)
      context.out << TerminalFrame(view, stamp, StandardOutputTerminalSize(), ticks == 0);
    else
      context.out << PlainLine(view, stamp);
    context.out.flush();
    ++ticks;
    if (log && !log->Append(view, stamp, error)) {
      context.err << error << "\n";
      logFailed = true;
      break;
    }
    if (!context.out)
      break;
    index = monitor::NextTickIndex(index, std::chrono::steady_clock::now() - start,
                                   monitor::kTickPeriod);
  }

  if (log && !logFailed && !log->Finish(error)) {
    context.err << error << "\n";
    logFailed = true;
  }
  if (logFailed)
    return kExitFailure;
  if (ticks > 0 && !anyAnswered) {
    context.err << text::MessageUtf8(text::MessageId::kNoController) << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace qelvo::cli
