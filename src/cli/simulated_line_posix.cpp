#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "cli/simulated_line.h"
#include "sim/pty_server.h"
#include "text/system_error.h"

namespace qelvo::cli {
namespace {

constexpr const char* kPrivateFolderPattern = "qelvo-sim-XXXXXX";
constexpr const char* kLinkName = "ttyQELVO0";

// A folder only this run uses, removed when it goes (once the server has removed its link).
class PrivateFolder {
 public:
  bool Make(std::string& error) {
    std::string pattern =
        (std::filesystem::temp_directory_path(ignored_) / kPrivateFolderPattern).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      error = text::SystemErrorText("cannot make a folder for the port's link", errno);
      return false;
    }
    path_ = pattern;
    return true;
  }
  ~PrivateFolder() {
    if (!path_.empty())
      ::rmdir(path_.c_str());
  }
  PrivateFolder() = default;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::error_code ignored_;
  std::string path_;
};

}  // namespace

// Without --link the port is still a link, in a folder of its own: a pseudo-terminal that
// vanishes frees its number for the next one any program makes, and reopening the old name
// could reach that program's terminal. The link comes back with the port, under its name.
struct SimulatedLine::State {
  PrivateFolder folder;  // outlives the server, which removes its link in it
  std::unique_ptr<sim::PtyServer> server;
  std::unique_ptr<link::SerialPorts> ports = link::MachineSerialPorts();
  std::string portPath;
};

SimulatedLine::StartResult SimulatedLine::Start(sim::SimulatedController& controller,
                                                const std::string& linkPath) {
  auto state = std::make_unique<State>();
  std::string error;
  std::string path = linkPath;
  if (path.empty()) {
    if (!state->folder.Make(error))
      return {nullptr, error};
    path = (std::filesystem::path(state->folder.path()) / kLinkName).string();
  }
  auto started = sim::PtyServer::Start(controller, path);
  if (!started.server)
    return {nullptr, started.error};
  state->server = std::move(started.server);
  state->portPath = state->server->PortPath();
  return {std::unique_ptr<SimulatedLine>(new SimulatedLine(std::move(state))), {}};
}

SimulatedLine::SimulatedLine(std::unique_ptr<State> state) : state_(std::move(state)) {}
SimulatedLine::~SimulatedLine() = default;

link::SerialPorts& SimulatedLine::ports() {
  return *state_->ports;
}

const std::string& SimulatedLine::portPath() const {
  return state_->portPath;
}

}  // namespace qelvo::cli
