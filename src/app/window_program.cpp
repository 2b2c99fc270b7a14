/*
 * Start builds the program from its options. It starts the simulated controller and the trace log
 * first, hooks the log into the link, then makes the connection through the simulated port or over
 * the given ports. Any failure returns only an error naming the option. Run wraps the backend in a
 * StartupReport when asked, and RunOn builds the page factory and the application over the shared
 * state.
 */
#include "app/window_program.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/pages/standard_page_factory.h"
#include "app/simulated_port.h"
#include "app/startup_report.h"
#include "files/trace_log.h"
#include "sim/options.h"

namespace qelvo::app {

WindowProgram::WindowProgram() : state_(std::make_unique<RunState>()) {}

WindowProgram::~WindowProgram() = default;

WindowProgram::Started WindowProgram::Start(const Options& options) {
  std::unique_ptr<WindowProgram> program(new WindowProgram());
  std::string error;

  if (options.simulate) {
    sim::SimOptions simOptions;
    // An empty --simulate value keeps the default identity; otherwise it is parsed as family and
    // version.
    if (!options.simulate->empty() &&
        !sim::ParseFamilyVersion(*options.simulate, simOptions.identity, error))
      return {nullptr, "--simulate=" + *options.simulate + ": " + error};
    // The window shows the line at the speed a real controller gives it.
    simOptions.paced = true;
    program->controller_ = sim::MakeController(simOptions);
    auto started = SimulatedPort::Start(*program->controller_);
    if (!started.port)
      return {nullptr, "cannot start the simulated controller: " + started.error};
    program->simulator_ = std::move(started.port);
  }

  if (!options.traceFile.empty()) {
    program->trace_ = files::TraceLog::Create(options.traceFile, error);
    if (!program->trace_)
      return {nullptr, "--trace " + options.traceFile + ": " + error};
    program->state_->link.trace = program->trace_->Hook();
  }

  program->connection_ = program->simulator_ ? program->simulator_->Connect(program->state_->link)
                                             : std::make_unique<SerialConnection>(
                                                   program->state_->link, options.ports);
  program->reportStartup_ = options.reportStartup;
  return {std::move(program), {}};
}

RunEnd WindowProgram::Run(ui::Backend& backend) {
  if (!reportStartup_)
    return RunOn(backend);
  // The callback prints one line and flushes, so a reader sees it the moment the Vehicle page
  // shows.
  StartupReport report(backend, [] {
    const std::string line = std::string(kVehiclePageShownLine) + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  });
  return RunOn(report);
}

RunEnd WindowProgram::RunOn(ui::Backend& backend) {
  StandardPageFactory pages(backend, *state_);
  return CQelvoUserAppApp(backend, *state_, *connection_, pages).Run();
}

}  // namespace qelvo::app
