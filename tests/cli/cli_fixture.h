#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "cli/cli_run.h"
#include "link/commands.h"
#include "sim/controller.h"
#include "support/simulated_port.h"
#include "support/temp_dir.h"

namespace qelvo::cli::test {

// A simulated controller, unpaced, on a pty of the test's own, reached with --port; and a
// folder for the test's files.
class CliWithController : public ::testing::Test {
 protected:
  // The port starts here, after a derived fixture has blocked the signals its threads must not
  // take.
  void SetUp() override {
    controller_.SetPaced(false);
    port_.emplace(controller_);
    ASSERT_FALSE(port().empty());
  }

  std::string port() const { return port_->path(); }
  std::filesystem::path File(const std::string& name) const { return dir_.path() / name; }
  std::size_t RequestsSeen(std::uint8_t command) const {
    std::size_t count = 0;
    for (const auto& request : controller_.RequestLog())
      if (request.command() == command)
        ++count;
    return count;
  }

  test_support::TempDir dir_;
  sim::SimulatedController controller_;
  std::optional<test_support::SimulatedPort> port_;
};

}  // namespace qelvo::cli::test
