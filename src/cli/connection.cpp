/*
 * Registers the connection options on a command's parser and opens the controller session they
 * describe. Open builds the session in order: an optional trace log hooked into the link, then
 * either a simulated controller served over a SimulatedLine or the listed ports, then a Connector
 * that searches those ports for a controller. Any failing step returns nothing, with the reason in
 * `error`.
 */
#include "cli/connection.h"

#include <algorithm>
#include <ostream>

#include "cli/command_words.h"
#include "text/messages.h"

namespace qelvo::cli {
namespace {

constexpr std::string_view kPort = "--port";
constexpr std::string_view kSimulate = "--simulate";

}  // namespace

void AddConnectionOptions(command_line::OptionParser& parser, ConnectionOptions& options) {
  parser.Add({
      command_line::ListOption(kPort, "a value", options.ports),
      {.name = kSimulate,
       .takes = command_line::Takes::EqualsValue,
       .needs = "FAMILY:VERSION, e.g. --simulate=QV:0x0109",
       .set =
           [&options](std::string_view familyVersion, std::string& error) {
             // The bare flag still turns simulation on; an empty value keeps the simulator's
             // default identity, and a value that does not parse fails the option.
             options.simulate = true;
             return familyVersion.empty() ||
                    sim::ParseFamilyVersion(familyVersion, options.simulator.identity, error);
           }},
      FileOption("--trace", "standard output carries the command's own output", options.tracePath),
  });

  // The names are copied before the rows move into the parser, because the check below still needs
  // them.
  std::vector<command_line::Option> simulatorRows = sim::SimOptionRows(options.simulator);
  std::vector<std::string_view> simulatorNames;
  simulatorNames.reserve(simulatorRows.size());
  for (const command_line::Option& row : simulatorRows)
    simulatorNames.push_back(row.name);
  parser.Add(std::move(simulatorRows));
  parser.Exclude(kPort, kSimulate);
  // Rejects any simulator option given without --simulate, naming the first one found.
  parser.AddCheck([simulatorNames](const command_line::OptionParser& given, std::string& error) {
    if (given.Given(kSimulate))
      return true;
    for (std::string_view name : given.given()) {
      if (std::ranges::find(simulatorNames, name) != simulatorNames.end()) {
        error = std::string(name) + " is an option of the simulated controller: add --simulate";
        return false;
      }
    }
    return true;
  });
}

std::unique_ptr<ControllerSession> ControllerSession::Open(const ConnectionOptions& options,
                                                           std::ostream& err, std::string& error) {
  std::unique_ptr<ControllerSession> session(new ControllerSession());
  // A trace log that cannot be created ends Open before any port is opened.
  if (!options.tracePath.empty()) {
    session->trace_ = files::TraceLog::Create(options.tracePath, error);
    if (!session->trace_)
      return nullptr;
    session->link_.trace = session->trace_->Hook();
  }
  if (options.simulate) {
    session->simulator_ = sim::MakeController(options.simulator);
    // The session owns the controller and keeps it past the line, as SimulatedLine::Start
    // requires.
    auto started = SimulatedLine::Start(*session->simulator_, options.simulator.linkPath);
    if (!started.line) {
      error = "Cannot start the simulated controller: " + started.error;
      return nullptr;
    }
    session->line_ = std::move(started.line);
    // The connector is offered only the one simulated port.
    session->connector_ =
        std::make_unique<link::Connector>(session->link_, session->line_->ports(),
                                          std::vector<std::string>{session->line_->portPath()});
  } else {
    session->connector_ = std::make_unique<link::Connector>(session->link_, options.ports);
  }
  // The handler keeps a reference to `err`, so that stream must outlive the session.
  session->connector_->onSettingError = [&err](const std::string& path) {
    err << text::MessageUtf8(text::MessageId::kSettingError) << "(" << path << ")\n";
  };
  if (!session->connector_->ConnectController()) {
    error = text::MessageUtf8(text::MessageId::kNoController);
    return nullptr;
  }
  return session;
}

ControllerSession::~ControllerSession() {
  // The port closes before the simulated controller behind it goes away.
  connector_.reset();
  line_.reset();
}

const std::string& ControllerSession::portPath() const {
  return connector_->port()->path();
}

}  // namespace qelvo::cli
